/*
 * Registers the canvas's drawing mode and sort order as named fields.
 */
#include "engine/ui/Canvas.h"

namespace tessavel {

void Canvas::describe(TypeBuilder<Canvas>& type) {
    type.field("renderMode", &Canvas::renderMode).field("sortOrder", &Canvas::sortOrder);
}

} // namespace tessavel
