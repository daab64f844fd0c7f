#pragma once
// One animation step of a UI element: what it animates, from where (when it snaps) to
// where, after what delay (game time), for how long and along which ease. Set on the
// scene as the elements of UIElementTweener's `tweenProperties`.

#include "engine/core/Component.h"
#include "engine/motion/Easing.h"

#include <glm/vec3.hpp>

namespace tessavel {

enum class TweenType { position = 0, rotation = 1, scale = 2 };

struct TweenProperties {
    TESSAVEL_RECORD(TweenProperties)

    TweenType tweenType = TweenType::position;
    glm::vec3 initialVector{0.0f};
    glm::vec3 finalVector{0.0f};
    float waitInStart = 0.0f; // seconds of game time before the step acts
    float time = 1.0f;        // seconds of motion
    Ease animationType = Ease::EaseInOutBack;
    bool OnStartPlay = false; // play whenever the element becomes enabled
    bool SuddenMove = false;  // snap to initialVector first (position and rotation steps)
};

} // namespace tessavel

TESSAVEL_ENUM_NAMES(tessavel::TweenType, "position", "rotation", "scale");
