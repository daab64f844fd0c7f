#include "game/presentation/Rotation.h"

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tessavel {

void Rotation::describe(TypeBuilder<Rotation>& type) {
    type.field("speed", &Rotation::speed).field("pivot", &Rotation::pivot);
}

void Rotation::update() {
    // A zero axis has no direction to turn about.
    if (glm::length(pivot) == 0.0f) return;
    const float degrees = speed * static_cast<float>(clock().deltaTime());
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(pivot));
    // Turning about an axis through the object's own position leaves the position as it is.
    transform().setRotation(turn * transform().rotation());
}

} // namespace tessavel
