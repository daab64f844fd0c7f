/*
 * Computes a scene object's placement from what it stores locally: world position, rotation, scale
 * and matrices are worked out on demand by walking the parent chain, so a moved parent needs no
 * update of its children. World setters go the other way and turn a world value into a local one
 * under the parent as it is at that moment. Nothing is cached, so the cost of a world query grows
 * with depth in the hierarchy. The rect functions derive the anchored position from the local one
 * in the same on-demand way.
 */
#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

namespace tessavel {

namespace {
float wrapDegrees(float d) {
    // fmod keeps the sign of its first argument, so -90 stays -90 here and the next line lifts it
    // to 270.
    float w = std::fmod(d, 360.0f);
    if (w < 0) w += 360.0f;
    // Values a hair below 360 after rounding read better as 0.
    if (w >= 359.9995f) w = 0.0f;
    if (std::fabs(w) < 0.0005f) w = 0.0f;
    return w;
}
} // namespace

glm::quat quatFromEuler(glm::vec3 degrees) {
    glm::vec3 r = glm::radians(degrees);
    return glm::normalize(glm::quat_cast(glm::eulerAngleZXY(r.z, r.x, r.y)));
}

glm::vec3 eulerFromQuat(glm::quat q) {
    float z = 0, x = 0, y = 0;
    glm::extractEulerAngleZXY(glm::mat4_cast(glm::normalize(q)), z, x, y);
    glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
    return {wrapDegrees(d.x), wrapDegrees(d.y), wrapDegrees(d.z)};
}

Transform* Transform::parent() const {
    SceneObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

glm::vec3 Transform::localEulerAngles() const { return eulerFromQuat(localRotation_); }
void Transform::setLocalEulerAngles(glm::vec3 degrees) { localRotation_ = quatFromEuler(degrees); }

glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

glm::mat4 Transform::localToWorld() const {
    Transform* p = parent();
    return p ? p->childToWorld(localMatrix()) : localMatrix();
}

glm::mat4 Transform::childToWorld(const glm::mat4& local) const {
    glm::mat4 m = local;
    // Matrices are applied to column vectors, so each ancestor multiplies from the left: with
    // parent P and grandparent G the result is G * P * local.
    for (const Transform* p = this; p; p = p->parent()) m = p->localMatrix() * m;
    return m;
}

glm::mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

glm::vec3 Transform::transformPoint(glm::vec3 local) const { return glm::vec3(localToWorld() * glm::vec4(local, 1.0f)); }

glm::vec3 Transform::inverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(worldToLocal() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::position() const {
    Transform* p = parent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(glm::vec3 world) {
    Transform* p = parent();
    localPosition_ = p ? p->inverseTransformPoint(world) : world;
}

glm::quat Transform::rotation() const {
    glm::quat q = localRotation_;
    for (Transform* p = parent(); p; p = p->parent()) q = p->localRotation_ * q;
    return q;
}

void Transform::setRotation(glm::quat world) {
    Transform* p = parent();
    // World rotation is parent * local, so the parent's inverse has to stand on the left.
    // Normalizing keeps rounding from building up in the stored quaternion.
    localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
}

glm::vec3 Transform::eulerAngles() const { return eulerFromQuat(rotation()); }
void Transform::setEulerAngles(glm::vec3 degrees) { setRotation(quatFromEuler(degrees)); }

glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = localScale_;
    for (Transform* p = parent(); p; p = p->parent()) s *= p->localScale_;
    return s;
}

void Transform::setWorldMatrix(const glm::mat4& world) { setWorldMatrixUnder(parent(), world); }

void Transform::setWorldMatrixUnder(const Transform* frame, const glm::mat4& world) {
    glm::mat4 local = frame ? frame->worldToLocal() * world : world;
    glm::vec3 col0(local[0]), col1(local[1]), col2(local[2]);
    glm::vec3 scale(glm::length(col0), glm::length(col1), glm::length(col2));
    // Keep the sign of a mirrored placement on x.
    if (glm::dot(glm::cross(col0, col1), col2) < 0) scale.x = -scale.x;
    localPosition_ = glm::vec3(local[3]);
    localScale_ = scale;
    glm::mat3 rot(1.0f);
    if (scale.x != 0 && scale.y != 0 && scale.z != 0) {
        // Dividing by the signed x scale turns a mirrored basis back into a proper rotation, which
        // quat_cast needs; a column (-2, 0, 0) with scale.x = -2 becomes (1, 0, 0).
        rot = glm::mat3(col0 / scale.x, col1 / scale.y, col2 / scale.z);
        localRotation_ = glm::normalize(glm::quat_cast(rot));
    }
    // A zero scale leaves no rotation to recover; the old local rotation stays.
}

void Transform::copyLocalFrom(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
    hasRect_ = other.hasRect_;
    size_ = other.size_;
    pivot_ = other.pivot_;
    anchorMin_ = other.anchorMin_;
    anchorMax_ = other.anchorMax_;
}

glm::vec2 Transform::anchorReference() const {
    Transform* p = parent();
    if (!p || !p->hasRect_) return glm::vec2(0.0f);
    // With a parent of 200 x 100 pivoted at its centre and both anchors at (1, 1), the reference
    // is 200 * 0.5 and 100 * 0.5, so (100, 50): the parent's upper-right corner.
    glm::vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return p->size_ * (anchor - p->pivot_);
}

glm::vec2 Transform::anchoredPosition() const { return glm::vec2(localPosition_) - anchorReference(); }

void Transform::setAnchoredPosition(glm::vec2 p) {
    glm::vec2 local = p + anchorReference();
    localPosition_.x = local.x;
    localPosition_.y = local.y;
}

glm::vec3 Transform::worldCenter() const {
    glm::vec2 c = (rectMin() + rectMax()) * 0.5f;
    return transformPoint(glm::vec3(c, 0.0f));
}

} // namespace tessavel
