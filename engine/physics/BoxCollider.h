#pragma once
// A 2D box collider: an axis-aligned box in its object's own plane (so it turns and scales
// with the object), `size` wide and high, centred `offset` from the object's rect centre
// (from its pivot when the object has no rect). A collider whose size is left at zero
// takes its object's rect size when it is created, so a collider on a UI cell covers the
// cell. Point queries (Physics.h) see active, enabled colliders only.

#include "engine/core/Component.h"

#include <glm/vec2.hpp>

namespace tessavel {

class BoxCollider : public Component {
    TESSAVEL_COMPONENT(BoxCollider)
public:
    glm::vec2 size{0.0f};
    glm::vec2 offset{0.0f};

    // The size used: `size`, or the rect's while `size` is zero.
    glm::vec2 effectiveSize() const;
    // Whether a world point (z ignored: seen straight down the z axis) lies inside the box.
    bool containsPoint(glm::vec2 worldPoint) const;

protected:
    void onCreate() override;
};

} // namespace tessavel
