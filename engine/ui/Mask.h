#pragma once
// A mask clips what its object's descendants draw, and where they can be hit, to its
// object's rect, exactly, also while rotated. Masks nest: a point must lie inside every
// enabled mask above a drawable to be drawn or hit. `showMaskGraphic` decides whether the
// object's own image is drawn.

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace tessavel {

class SceneObject;

class Mask : public Component {
    TESSAVEL_COMPONENT(Mask)
public:
    bool showMaskGraphic = true;

    // Whether a world point lies inside this mask's rect.
    bool contains(glm::vec3 worldPoint) const;
};

// Whether a world point passes every active, enabled mask on `object`'s ancestors
// (the object's own mask included when `includeSelf`).
bool passesMasks(const SceneObject& object, glm::vec3 worldPoint, bool includeSelf = true);

} // namespace tessavel
