/*
 * Moves a piece with the pointer and tells a tap from a drag by one shared flag: the press clears
 * it, a movement sets it, and the release resizes the piece only while it is still clear.
 */
#include "game/play/Drag.h"

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "game/play/Compare.h"

namespace tessavel {

bool Drag::isdragging = false;

void Drag::describe(TypeBuilder<Drag>& type) {
    type.op("Pointer_Down", &Drag::Pointer_Down)
        .op("dragObjects", &Drag::dragObjects)
        .op("Pointer_Up", &Drag::Pointer_Up)
        .staticField("isdragging", &Drag::isdragging);
}

namespace {
glm::vec2 pointerPosition(Engine& engine) {
    EventSystem* events = engine.service<EventSystem>();
    // Without an event system y is 0, which Pointer_Up takes as below its limit of 100.
    return events ? events->currentPointerPosition() : glm::vec2(0.0f);
}
bool pressIsTouch(Engine& engine) {
    EventSystem* events = engine.service<EventSystem>();
    return events && events->pressIsTouch();
}
} // namespace

void Drag::Pointer_Down() { isdragging = false; }

void Drag::dragObjects() {
    isdragging = true;
    raise();
    glm::vec2 p = pointerPosition(engine());
    // A touch at y 300 puts the pivot at 388.
    if (pressIsTouch(engine())) p.y += kFingerLift;
    transform().setPosition(glm::vec3(p.x, p.y, 0.0f));
}

void Drag::raise() {
    SceneObject* slot = object().parent();
    SceneObject* row = slot ? slot->parent() : nullptr;
    // Sibling order counts only within one parent, so both row and slot must move to the end.
    if (row) row->setAsLastSibling();
    if (slot) slot->setAsLastSibling();
    transform().setLocalScale(glm::vec3(1.0f));
}

void Drag::Pointer_Up() {
    if (isdragging) return;
    if (pointerPosition(engine()).y >= 100.0f) return;
    const Compare* compare = object().getComponent<Compare>();
    transform().setLocalScale(glm::vec3(compare ? compare->trayScale : Compare::kTrayScale));
}

} // namespace tessavel
