#pragma once
// Position, rotation and scale of a scene object relative to its parent, with ordered children.
// Space conventions (Y up, Z forward, left-handed, degrees) are those of engine/math/space.h.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace rm {

class GameObject;

enum class Space { Self, World };

/// The transform of one scene object. World values are computed from the parent chain when first
/// asked for and kept until this transform or an ancestor changes.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    glm::vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(glm::vec3 p) {
        localPosition_ = p;
        invalidate();
    }
    glm::quat localRotation() const { return localRotation_; }
    void setLocalRotation(glm::quat q) {
        localRotation_ = glm::normalize(q);
        invalidate();
    }
    glm::vec3 localScale() const { return localScale_; }
    void setLocalScale(glm::vec3 s) {
        localScale_ = s;
        invalidate();
    }
    /// Local rotation as editor Euler angles in degrees (each in [0, 360)).
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(glm::vec3 deg);

    glm::vec3 position() const;
    void setPosition(glm::vec3 p);
    glm::quat rotation() const;
    void setRotation(glm::quat q);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(glm::vec3 deg);
    /// World scale, ignoring shear.
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const;
    glm::vec3 up() const;
    glm::vec3 right() const;

    /// Moves by `delta`, given in this object's axes (Self) or the world's.
    void translate(glm::vec3 delta, Space space = Space::Self);
    /// Rotates by Euler degrees about this object's axes (Self) or the world's.
    void rotate(glm::vec3 eulerDeg, Space space = Space::Self);
    /// Rotates by `angleDeg` about `axis`, in this object's axes (Self) or the world's.
    void rotateAxis(glm::vec3 axis, float angleDeg, Space space = Space::Self);
    /// Turns +Z towards `target` with `worldUp` as up; no change when the target is here.
    void lookAt(glm::vec3 target, glm::vec3 worldUp = {0, 1, 0});

    glm::mat4 localToWorld() const;
    glm::mat4 worldToLocal() const;
    glm::vec3 transformPoint(glm::vec3 p) const;
    glm::vec3 inverseTransformPoint(glm::vec3 p) const;
    glm::vec3 transformDirection(glm::vec3 d) const;
    glm::vec3 inverseTransformDirection(glm::vec3 d) const;

    Transform* parent() const { return parent_; }
    /// Re-parents (nullptr: the scene root). With `worldPositionStays` the world pose is kept.
    void setParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    /// The child at `index`; throws std::out_of_range for a bad index.
    Transform& child(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    /// True when `other` is this transform or one of its ancestors.
    bool isChildOf(const Transform& other) const;

private:
    friend class GameObject;
    friend class World;
    void detachFromParent();
    // Marks the kept world values of this transform and its subtree stale. A stale transform's
    // descendants are all stale, so the walk stops at the first one already marked.
    void invalidate() {
        if (stale_) return;
        stale_ = true;
        for (Transform* c : children_) c->invalidate();
    }
    void refresh() const;

    GameObject& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable glm::mat4 world_{1.0f};             ///< local to world, while !stale_
    mutable glm::quat worldRotation_{1, 0, 0, 0};  ///< world rotation, while !stale_
    mutable bool stale_ = true;
};

}  // namespace rm
