/*
 * Tests a world point against one mask's rect, or against the masks on an object and its
 * ancestors.
 */
#include "engine/ui/Mask.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectGeometry.h"

namespace tessavel {

void Mask::describe(TypeBuilder<Mask>& type) { type.field("showMaskGraphic", &Mask::showMaskGraphic); }

// Depth is dropped: only x and y count.
bool Mask::contains(glm::vec3 worldPoint) const {
    return rectContains(transform(), glm::vec2(worldPoint.x, worldPoint.y));
}

bool passesMasks(const SceneObject& object, glm::vec3 worldPoint, bool includeSelf) {
    for (const SceneObject* o = includeSelf ? &object : object.parent(); o; o = o->parent()) {
        for (Mask* mask : o->getComponents<Mask>())
            if (mask->isActiveAndEnabled() && !mask->contains(worldPoint)) return false;
    }
    // Reached also when there are no masks at all, so unmasked objects pass everywhere.
    return true;
}

} // namespace tessavel
