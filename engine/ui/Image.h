#pragma once
// An image: draws its sprite (or a plain rectangle of its colour when it has none) over
// its object's rect, tinted by `color` (alpha included). When `raycastTarget` is set the
// image is a hit target for the pointer (the event system hit-tests through it), over its
// rect grown by `raycastPadding` on every side (in the rect's own units, so it scales and
// turns with the object): cells drawn with a gap between them can still be hit edge to edge.

#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"

namespace tessavel {

class Image : public Component {
    TESSAVEL_COMPONENT(Image)
public:
    SpritePtr sprite;
    Color color;
    bool raycastTarget = true;
    float raycastPadding = 0.0f;
    // Draw nothing when there is no sprite (instead of a plain rectangle of `color`).
    bool hideWithoutSprite = false;
};

} // namespace tessavel
