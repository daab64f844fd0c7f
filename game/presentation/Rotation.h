#pragma once
// Spins a screen element continuously about a world-space axis through its own position,
// `speed` degrees per second of game time in the engine's positive sense (counter-clockwise
// on screen for the default axis, the screen's normal).

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace tessavel {

class Rotation : public Component {
    TESSAVEL_COMPONENT(Rotation)
public:
    float speed = 30.0f;
    glm::vec3 pivot{0.0f, 0.0f, 0.1f};

protected:
    void update() override;
};

} // namespace tessavel
