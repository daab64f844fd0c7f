#pragma once
// A panel that comes in rather than appearing whole in one frame: each time its object is
// enabled, the fade group `fade` (on the panel) goes from clear to opaque and `card` grows
// from `fromScale` to full size with a slight overshoot, both over `duration` seconds of
// scaled game time. The frame in which the panel is enabled already draws it clear, so
// what lies under it (the finished picture) shows through as it comes in. The panel's
// buttons take clicks throughout.

#include "engine/core/Component.h"
#include "engine/ui/FadeGroup.h"

namespace tessavel {

class PanelEntry : public Component {
    TESSAVEL_COMPONENT(PanelEntry)
public:
    Handle<FadeGroup> fade;
    ObjectHandle card;
    float duration = 0.25f;
    float fromScale = 0.8f;

protected:
    void onEnable() override;
};

} // namespace tessavel
