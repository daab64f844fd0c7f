/*
 * Publishes the label's six public fields to the type system, each under the name its member has.
 */
#include "engine/ui/Text.h"

namespace tessavel {

void Text::describe(TypeBuilder<Text>& type) {
    type.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("color", &Text::color)
        .field("bold", &Text::bold)
        .field("align", &Text::align)
        .field("raycastTarget", &Text::raycastTarget);
}

} // namespace tessavel
