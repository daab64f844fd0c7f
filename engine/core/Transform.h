#pragma once
// Placement of a scene object: local position, rotation and scale relative to the parent,
// with world values derived through the parent chain; and, for UI objects, a rect.
//
// Units are pixels of the logical screen, origin at the lower-left corner, y up.
// The rect (size, pivot, anchors, anchored position) exists once `hasRect()` is true. The
// local position is the pivot's position relative to the parent's pivot; the anchored
// position is the pivot's position relative to the anchor reference point inside the
// parent's rect: parentSize * (lerp(anchorMin, anchorMax, pivot) - parentPivot). Setting
// either updates the other (only the local position is stored). A parent without a rect
// counts as a rect of size zero.
// Euler angles are degrees, applied in the order z, x, y (rotation = Rz * Rx * Ry), and are
// reported in [0, 360).

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace tessavel {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return owner_; }
    Transform* parent() const;

    glm::vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(glm::vec3 p) { localPosition_ = p; }
    glm::quat localRotation() const { return localRotation_; }
    void setLocalRotation(glm::quat q) { localRotation_ = glm::normalize(q); }
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(glm::vec3 degrees);
    glm::vec3 localScale() const { return localScale_; }
    void setLocalScale(glm::vec3 s) { localScale_ = s; }

    // World values.
    glm::vec3 position() const;
    void setPosition(glm::vec3 world);
    glm::quat rotation() const;
    void setRotation(glm::quat world);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(glm::vec3 degrees);
    // Product of the scales up the chain (exact without rotations in between).
    glm::vec3 lossyScale() const;

    glm::mat4 localMatrix() const;
    glm::mat4 localToWorld() const;
    // The world matrix of a child of this transform whose local matrix is `local`: what
    // that child's localToWorld() gives, computed the same way.
    glm::mat4 childToWorld(const glm::mat4& local) const;
    glm::mat4 worldToLocal() const;
    glm::vec3 transformPoint(glm::vec3 local) const;
    glm::vec3 inverseTransformPoint(glm::vec3 world) const;

    // Sets local position, rotation and scale so that the world placement equals `world`
    // under the current parent (used when re-parenting keeps the world placement).
    void setWorldMatrix(const glm::mat4& world);
    // The same as if `frame` were the parent (null: no parent): places an object where a
    // re-parenting from one parent to `frame` would leave it, without making that move.
    void setWorldMatrixUnder(const Transform* frame, const glm::mat4& world);

    // Takes every local value (position, rotation, scale, rect) of `other` as it is: a copy.
    void copyLocalFrom(const Transform& other);

    bool hasRect() const { return hasRect_; }
    void enableRect() { hasRect_ = true; }
    glm::vec2 size() const { return size_; }
    void setSize(glm::vec2 s) { size_ = s; }
    glm::vec2 pivot() const { return pivot_; }
    void setPivot(glm::vec2 p) { pivot_ = p; }
    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    void setAnchors(glm::vec2 min, glm::vec2 max) { anchorMin_ = min; anchorMax_ = max; }
    glm::vec2 anchoredPosition() const;
    void setAnchoredPosition(glm::vec2 p);
    // The anchor reference point in the parent's local space (relative to the parent's pivot).
    glm::vec2 anchorReference() const;
    // The rect in local space: lower-left and upper-right corners relative to the pivot.
    glm::vec2 rectMin() const { return -pivot_ * size_; }
    glm::vec2 rectMax() const { return (glm::vec2(1.0f) - pivot_) * size_; }
    // The rect's centre in world space.
    glm::vec3 worldCenter() const;

private:
    SceneObject& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    bool hasRect_ = false;
    glm::vec2 size_{100.0f, 100.0f};
    glm::vec2 pivot_{0.5f, 0.5f};
    glm::vec2 anchorMin_{0.5f, 0.5f};
    glm::vec2 anchorMax_{0.5f, 0.5f};
};

// Euler helpers shared by transforms and tweens (degrees, order z, x, y).
glm::quat quatFromEuler(glm::vec3 degrees);
glm::vec3 eulerFromQuat(glm::quat q);

} // namespace tessavel
