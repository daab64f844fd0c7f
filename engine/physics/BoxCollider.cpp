/*
 * Tests points against the box in the object's own space: the world point goes through the inverse
 * of the object's screen transform, so one plain range check also serves turned and scaled
 * objects.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectGeometry.h"

namespace tessavel {

void BoxCollider::describe(TypeBuilder<BoxCollider>& type) {
    type.field("size", &BoxCollider::size).field("offset", &BoxCollider::offset);
}

void BoxCollider::onCreate() {
    if (size == glm::vec2(0.0f) && transform().hasRect()) size = transform().size();
}

glm::vec2 BoxCollider::effectiveSize() const {
    // Reached with a zero size when the object had no rect at creation; the rect is then followed
    // live, whereas a size copied in onCreate() stays fixed.
    if (size == glm::vec2(0.0f) && transform().hasRect()) return transform().size();
    return size;
}

bool BoxCollider::containsPoint(glm::vec2 worldPoint) const {
    const Transform& t = transform();
    auto inverse = screenAffine(t).inverse();
    // A transform without an inverse contains no point.
    if (!inverse) return false;
    const glm::vec2 local = inverse->apply(worldPoint);
    const glm::vec2 centre = (t.hasRect() ? (t.rectMin() + t.rectMax()) * 0.5f : glm::vec2(0.0f)) + offset;
    const glm::vec2 half = effectiveSize() * 0.5f;
    const glm::vec2 d = local - centre;
    // Points on the edge count as inside.
    return d.x >= -half.x && d.x <= half.x && d.y >= -half.y && d.y <= half.y;
}

} // namespace tessavel
