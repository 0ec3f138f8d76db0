/*
 * Stores position, rotation and scale relative to the parent and derives the world values from
 * them. The world matrix and rotation are a cache: getters call refresh when stale_ is set, while
 * a root returns its local position and rotation directly. World setters convert their argument to
 * the parent's space, store it as a local value and call invalidate().
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "engine/math/space.h"

namespace rm {

glm::vec3 Transform::localEulerAngles() const { return quatToEuler(localRotation_); }
void Transform::setLocalEulerAngles(glm::vec3 deg) {
    localRotation_ = eulerToQuat(deg);
    invalidate();
}

void Transform::refresh() const {
    glm::mat4 local = trs(localPosition_, localRotation_, localScale_);
    if (parent_) {
        // Both parent calls refresh the parent first if it is stale, so the chain is brought up to
        // date from the root down.
        world_ = parent_->localToWorld() * local;
        worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    stale_ = false;
}

glm::mat4 Transform::localToWorld() const {
    if (stale_) refresh();
    return world_;
}

glm::mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

glm::vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    if (stale_) refresh();
    return glm::vec3(world_[3]);
}

void Transform::setPosition(glm::vec3 p) {
    // With the parent at (10, 0, 0), unrotated and unscaled, a world p of (12, 0, 0) is stored as
    // (2, 0, 0).
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
    invalidate();
}

glm::quat Transform::rotation() const {
    if (!parent_) return localRotation_;
    if (stale_) refresh();
    return worldRotation_;
}

void Transform::setRotation(glm::quat q) {
    q = glm::normalize(q);
    // World rotation is parent * local, so the local part is the parent's inverse times q.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q;
    invalidate();
}

glm::vec3 Transform::eulerAngles() const { return quatToEuler(rotation()); }
void Transform::setEulerAngles(glm::vec3 deg) { setRotation(eulerToQuat(deg)); }

glm::vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }

void Transform::translate(glm::vec3 delta, Space space) {
    // A Self delta is turned into world axes but not scaled, so (0, 0, 1) moves one world unit
    // along forward.
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::rotate(glm::vec3 eulerDeg, Space space) {
    glm::quat r = eulerToQuat(eulerDeg);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        setLocalRotation(localRotation_ * r);
    else
        setRotation(r * rotation());
}

void Transform::rotateAxis(glm::vec3 axis, float angleDeg, Space space) {
    glm::quat r = angleAxis(angleDeg, axis);
    if (space == Space::Self)
        setLocalRotation(localRotation_ * r);
    else
        setRotation(r * rotation());
}

void Transform::lookAt(glm::vec3 target, glm::vec3 worldUp) {
    glm::vec3 dir = target - position();
    // Nearer than 1e-6 units there is no usable direction, so the rotation is kept.
    if (glm::dot(dir, dir) < 1e-12f) return;
    setRotation(lookRotation(dir, worldUp));
}

glm::vec3 Transform::transformPoint(glm::vec3 p) const {
    return glm::vec3(localToWorld() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(glm::vec3 p) const {
    return glm::vec3(worldToLocal() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::transformDirection(glm::vec3 d) const { return rotation() * d; }
glm::vec3 Transform::inverseTransformDirection(glm::vec3 d) const {
    return glm::inverse(rotation()) * d;
}

Transform& Transform::child(int index) const {
    if (index < 0 || index >= childCount())
        throw std::out_of_range("child index " + std::to_string(index) + " of " +
                                owner_.name() + " (" + std::to_string(childCount()) +
                                " children)");
    return *children_[index];
}

bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

void Transform::detachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    invalidate();
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // isChildOf starts at the object itself, so making it its own parent is refused too; a loop
    // would make the walks up the chain endless.
    if (parent && parent->isChildOf(*this))
        throw std::invalid_argument("cannot parent " + owner_.name() + " under its own child");
    // Read while the old parent still applies; the setters below turn them into local values under
    // the new one. Without worldPositionStays the local values are kept, so the object takes its
    // place relative to the new parent.
    glm::vec3 pos = position();
    glm::quat rot = rotation();
    glm::vec3 scale = lossyScale();
    detachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    invalidate();
    if (worldPositionStays) {
        setPosition(pos);
        setRotation(rot);
        // Dividing undoes the new parent's scale: a world scale of 2 under a parent of 4 is stored
        // as 0.5.
        setLocalScale(parent_ ? scale / parent_->lossyScale() : scale);
    }
    owner_.parentChanged();
}

}  // namespace rm
