#pragma once
// Moves its object with the pointer: bind a pointer relay's press to `grab` and its drag
// to `follow`. With `keepOffset` the object keeps the distance it had from the pointer at
// the press; without it, its pivot jumps under the pointer.

#include "engine/core/Component.h"

#include <glm/vec2.hpp>

namespace tessavel {

class DragMover : public Component {
    TESSAVEL_COMPONENT(DragMover)
public:
    bool keepOffset = true;

    void grab();
    void follow();

private:
    glm::vec2 offset_{0.0f};
};

} // namespace tessavel
