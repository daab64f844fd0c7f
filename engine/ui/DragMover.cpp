/*
 * Moves an object with the pointer: `grab` records the gap between them and `follow` adds it to
 * the pointer's current position.
 */
#include "engine/ui/DragMover.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"

namespace tessavel {

void DragMover::describe(TypeBuilder<DragMover>& type) {
    type.field("keepOffset", &DragMover::keepOffset).op("grab", &DragMover::grab).op("follow", &DragMover::follow);
}

namespace {
glm::vec2 pointerOf(Engine& engine) {
    const EventSystem* events = engine.service<EventSystem>();
    return events ? events->currentPointerPosition() : glm::vec2(0.0f);
}
} // namespace

void DragMover::grab() {
    const glm::vec3 p = transform().position();
    // An object at (100, 50) grabbed at (90, 45) stores (10, 5); following to (200, 80) puts it at
    // (210, 85).
    offset_ = keepOffset ? glm::vec2(p) - pointerOf(engine()) : glm::vec2(0.0f);
}

void DragMover::follow() {
    const glm::vec2 to = pointerOf(engine()) + (keepOffset ? offset_ : glm::vec2(0.0f));
    transform().setPosition(glm::vec3(to, transform().position().z));
}

} // namespace tessavel
