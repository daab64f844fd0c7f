#pragma once
// An image: draws its sprite (or a plain rectangle of its colour when it has none) over
// its object's rect, tinted by `color` (alpha included). When `raycastTarget` is set the
// image is a hit target for the pointer (the event system hit-tests through it), over its
// rect grown by `raycastPadding` on every side (in the rect's own units, so it scales and
// turns with the object): cells drawn with a gap between them can still be hit edge to edge.
//
// `fit` says how a sprite of another shape than the rect is drawn: stretched over the whole
// rect (the default), fitted whole inside it at its own shape (centred, the rest of the rect
// left bare), or filling the rect at its own shape with what overhangs cut off evenly on
// both sides (a picture in a square window). Hit testing always uses the whole rect.

#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"

#include <glm/vec2.hpp>

namespace tessavel {

enum class ImageFit { Stretch, Fit, Fill };

class Image : public Component {
    TESSAVEL_COMPONENT(Image)
public:
    SpritePtr sprite;
    Color color;
    bool raycastTarget = true;
    float raycastPadding = 0.0f;
    // Draw nothing when there is no sprite (instead of a plain rectangle of `color`).
    bool hideWithoutSprite = false;
    ImageFit fit = ImageFit::Stretch;
};

// The size a sprite of `sprite` pixels is drawn at over a rect of `rect`: the rect itself when
// stretched, else the sprite's shape scaled to lie inside it (Fit) or to cover it (Fill).
glm::vec2 fitSprite(ImageFit fit, glm::vec2 sprite, glm::vec2 rect);

} // namespace tessavel

TESSAVEL_ENUM_NAMES(tessavel::ImageFit, "stretch", "fit", "fill");
