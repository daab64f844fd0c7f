/*
 * Carries screen points back into a transform's local plane, where a turned or scaled rect is a
 * plain box again.
 */
#include "engine/ui/RectGeometry.h"

#include "engine/core/Transform.h"

#include <cmath>

namespace tessavel {

std::optional<ScreenAffine> ScreenAffine::inverse() const {
    const float det = glm::determinant(linear);
    // Scale-aware: a determinant tiny against the map's own size is edge-on, not small.
    const float size = std::fabs(linear[0][0]) + std::fabs(linear[0][1]) + std::fabs(linear[1][0]) + std::fabs(linear[1][1]);
    // The limit grows with the square of the map's size, as the determinant does. A uniform scale
    // of 0.001 has determinant 1e-6 against a limit of 4e-15, so it still inverts.
    if (!std::isfinite(det) || std::fabs(det) <= 1e-9f * size * size || size == 0.0f) return std::nullopt;
    ScreenAffine inv;
    inv.linear = glm::inverse(linear);
    // Solves p' = linear * p + offset for p.
    inv.offset = -(inv.linear * offset);
    return inv;
}

ScreenAffine ScreenAffine::fromWorld(const glm::mat4& world) {
    ScreenAffine a;
    // glm matrices are column-major: these are the x and y axes' images, less their z.
    a.linear = glm::mat2(world[0][0], world[0][1], world[1][0], world[1][1]);
    a.offset = glm::vec2(world[3][0], world[3][1]);
    return a;
}

ScreenAffine screenAffine(const Transform& transform) { return ScreenAffine::fromWorld(transform.localToWorld()); }

bool rectContains(const Transform& transform, glm::vec2 screenPoint) {
    auto inv = screenAffine(transform).inverse();
    if (!inv) return false;
    const glm::vec2 p = inv->apply(screenPoint);
    const glm::vec2 lo = transform.rectMin(), hi = transform.rectMax();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

} // namespace tessavel
