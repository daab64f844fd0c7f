/*
 * Hides the panel it points at, or the component's own object when the handle yields none.
 */
#include "game/progress/ClosePanel.h"

#include "engine/core/SceneObject.h"

namespace tessavel {

void ClosePanel::describe(TypeBuilder<ClosePanel>& type) { type.field("panel", &ClosePanel::panel).op("close", &ClosePanel::close); }

void ClosePanel::close() {
    SceneObject* target = panel.get();
    (target ? *target : object()).setActive(false);
}

} // namespace tessavel
