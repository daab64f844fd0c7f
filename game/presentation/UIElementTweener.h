#pragma once
// Scripted moves, turns and size changes of a screen element. The element holds a list of
// steps (TweenProperties); every step marked OnStartPlay plays each time the element is
// enabled, and any step can be started by index from a button or another component. A
// step waits its delay in game time, optionally snaps the element to its start value and
// hands the motion to the engine's tweens.

#include "engine/core/Component.h"
#include "game/presentation/TweenProperties.h"

#include <vector>

namespace tessavel {

class UIElementTweener : public Component {
    TESSAVEL_COMPONENT(UIElementTweener)
public:
    std::vector<TweenProperties> tweenProperties;
    // The element whose rect the steps move, taken each time it is enabled.
    ObjectHandle rectTransform;

    // Starts step i; an index outside the list or an unknown type starts nothing.
    void PlayTween(int i);

    Routine TweenPosition(TweenProperties step);
    Routine TweenRotation(TweenProperties step);
    Routine TweenScale(TweenProperties step);

protected:
    void onEnable() override;
};

} // namespace tessavel
