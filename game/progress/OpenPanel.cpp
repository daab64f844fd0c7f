/*
 * Activates a scene object when a button asks for it; it keeps no open or closed state of its own.
 */
#include "game/progress/OpenPanel.h"

#include "engine/core/SceneObject.h"

namespace tessavel {

void OpenPanel::describe(TypeBuilder<OpenPanel>& type) {
    type.field("panel", &OpenPanel::panel).op("open", &OpenPanel::open);
}

void OpenPanel::open() {
    SceneObject* target = panel ? panel.get() : &object();
    target->setActive(true);
}

} // namespace tessavel
