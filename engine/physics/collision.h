#pragma once
// What a contact event tells its receivers. A Collision lives for the duration of one
// onCollisionEnter call: keep values, not the references, beyond it.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/game_object.h"

namespace rm {

class Collider;
class RigidBody;

/// One point of a contact, seen from the receiving object.
struct ContactPoint {
    glm::vec3 point{0};      ///< world position, midway between the two surfaces
    glm::vec3 normal{0};     ///< unit normal pointing from the other object towards this one
    float separation = 0;    ///< distance between the surfaces; negative when they overlap
    Collider* thisCollider = nullptr;   ///< the receiver's collider at this point
    Collider* otherCollider = nullptr;  ///< the other object's collider at this point
};

/// A pair that started touching in the last physics step, as one of its two objects sees it.
struct Collision {
    /// The other object: the object of its rigid body, or of its collider when it has no body.
    GameObject& gameObject;
    /// The other object's collider that touches first (a child's collider for a compound body).
    Collider& collider;
    /// The other object's rigid body, or nullptr for a static collider.
    RigidBody* rigidbody;
    /// Every contact point of the pair, over all of its contact manifolds.
    std::vector<ContactPoint> contacts;
    /// The other body's velocity minus this one's, just before the step that brought them together.
    glm::vec3 relativeVelocity{0};

    /// The tag of the other object (`gameObject`).
    const std::string& tag() const { return gameObject.tag(); }
};

}  // namespace rm
