#pragma once
// A canvas: the root of a tree of UI objects that is drawn. Overlay canvases draw over
// every camera canvas; among canvases of the same mode, `sortOrder` then hierarchy order
// decide. A camera-mode canvas uses the same units as the screen (an orthographic camera,
// one unit per logical pixel), so switching modes changes only drawing order.

#include "engine/core/Component.h"

namespace tessavel {

enum class RenderMode { Overlay, Camera };

class Canvas : public Component {
    TESSAVEL_COMPONENT(Canvas)
public:
    RenderMode renderMode = RenderMode::Overlay;
    int sortOrder = 0;
};

} // namespace tessavel

TESSAVEL_ENUM_NAMES(tessavel::RenderMode, "overlay", "camera");
