/*
 * Registers the image's fields by name and works out the size its sprite is drawn at.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace tessavel {

void Image::describe(TypeBuilder<Image>& type) {
    type.field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("raycastTarget", &Image::raycastTarget)
        .field("raycastPadding", &Image::raycastPadding)
        .field("hideWithoutSprite", &Image::hideWithoutSprite)
        .field("fit", &Image::fit);
}

glm::vec2 fitSprite(ImageFit fit, glm::vec2 sprite, glm::vec2 rect) {
    // An empty sprite takes the rect's size, which also keeps the divisions below from dividing by
    // zero.
    if (fit == ImageFit::Stretch || sprite.x <= 0.0f || sprite.y <= 0.0f) return rect;
    const float across = rect.x / sprite.x, down = rect.y / sprite.y;
    // A 100x50 sprite over 200x200 has ratios 2 and 4: Fit gives 200x100, Fill 400x200.
    return sprite * (fit == ImageFit::Fit ? std::min(across, down) : std::max(across, down));
}

} // namespace tessavel
