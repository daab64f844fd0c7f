/*
 * Hands the type builder the image's fields, each under its member's own name, with no range or
 * check.
 */
#include "engine/ui/Image.h"

namespace tessavel {

void Image::describe(TypeBuilder<Image>& type) {
    type.field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("raycastTarget", &Image::raycastTarget)
        .field("raycastPadding", &Image::raycastPadding)
        .field("hideWithoutSprite", &Image::hideWithoutSprite);
}

} // namespace tessavel
