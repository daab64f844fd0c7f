#pragma once
// Where a UI rect lies on the screen. The screen is the xy plane seen straight on (an
// orthographic view, one unit per logical pixel), so an object's placement on screen is
// the 2D affine part of its world matrix: rotations about x or y shrink or flip a rect
// there, rotations about z turn it. Drawing, mask clipping and hit testing share these
// functions so that what is drawn inside a mask is exactly what can be hit there.

#include <glm/mat2x2.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include <optional>

namespace tessavel {

class Transform;

// p' = linear * p + offset, from an object's local xy to screen xy.
struct ScreenAffine {
    glm::mat2 linear{1.0f};
    glm::vec2 offset{0.0f};

    glm::vec2 apply(glm::vec2 p) const { return linear * p + offset; }
    // None when the map squashes the plane to a line (a rect seen edge-on).
    std::optional<ScreenAffine> inverse() const;

    static ScreenAffine fromWorld(const glm::mat4& world);
};

ScreenAffine screenAffine(const Transform& transform);

// Whether a screen point lies inside the transform's rect (edges included). A rect seen
// edge-on contains nothing.
bool rectContains(const Transform& transform, glm::vec2 screenPoint);

} // namespace tessavel
