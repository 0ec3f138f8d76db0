#pragma once
// A rigid body: puts its object (and the colliders on it and on children without their own body)
// under the physics simulation.
//
// Dynamic bodies drive their transforms: after each physics step the body's world pose is written
// to the transform. Setting the transform of a dynamic body teleports it (its velocity is kept).
// Kinematic bodies follow their transforms (set them, or use movePosition/moveRotation): they push
// dynamic bodies out of the way with the velocity of that motion, feel no forces, never sleep, and
// pass through static colliders. The body's centre of mass is its object's origin.
//
// Units: metres, seconds, kilograms; angles and angular velocities in degrees (per second).
// Changes of shape, mass or kind take effect at the next physics step; velocities and pushes act
// at once. Without a PhysicsWorld in the engine a body is inert and keeps only what is set on it.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"

class btRigidBody;

namespace rm {

class PhysicsWorld;

/// How addForce and addTorque read their argument.
enum class ForceMode {
    Force,           ///< newtons (newton-metres), spread over the next physics step
    Acceleration,    ///< metres per s² (degrees per s²) over the next step; mass is ignored
    Impulse,         ///< newton-seconds, at once
    VelocityChange,  ///< metres per second (degrees per second), at once; mass is ignored
};

/// Rigid body component.
class RigidBody : public Component {
public:
    /// A dynamic body of 1 kg; it joins the physics world when enabled.
    RigidBody();
    ~RigidBody() override;

    /// Mass in kilograms (default 1); values below 1e-4 are raised to it.
    float mass() const { return mass_; }
    /// Sets the mass; a dynamic body's inertia follows at once.
    void setMass(float mass);

    /// True while the body follows its transform instead of the simulation.
    bool isKinematic() const { return kinematic_; }
    /// Switching it off lets the body fall and tumble from where it is, at rest.
    void setKinematic(bool kinematic);

    /// True when the world's gravity pulls this body (default true).
    bool useGravity() const { return useGravity_; }
    /// Turns the world's gravity on or off for this body, at once.
    void setUseGravity(bool use);

    /// Linear velocity, world space, metres per second.
    glm::vec3 velocity() const;
    /// Sets the linear velocity and wakes the body; ignored by kinematic bodies.
    void setVelocity(glm::vec3 velocity);
    /// Angular velocity, world axes, degrees per second.
    glm::vec3 angularVelocity() const;
    /// Sets the angular velocity and wakes the body; ignored by kinematic bodies.
    void setAngularVelocity(glm::vec3 degreesPerSecond);

    /// Pushes the body through its centre of mass (see ForceMode); wakes it. Kinematic bodies and
    /// bodies not in a physics world ignore forces.
    void addForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    /// Turns the body about its centre of mass, world axes (see ForceMode); wakes it.
    void addTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);

    /// Linear drag per second: velocity loses about drag x velocity each second (default 0).
    float drag() const { return drag_; }
    /// Sets the linear drag (negative counts as 0), at once.
    void setDrag(float drag);
    /// Angular drag per second, like drag (default 0.05).
    float angularDrag() const { return angularDrag_; }
    /// Sets the angular drag (negative counts as 0), at once.
    void setAngularDrag(float drag);

    /// True when rotation is locked on all three world axes.
    bool freezeRotation() const { return locks_.x && locks_.y && locks_.z; }
    /// Locks (or frees) rotation on all three world axes.
    void setFreezeRotation(bool freeze) { setRotationLocks(glm::bvec3(freeze)); }
    /// Per world axis: true where rotation about that axis is locked (a car that cannot roll
    /// locks x and z).
    glm::bvec3 rotationLocks() const { return locks_; }
    /// Locks rotation about the world axes marked true, at once.
    void setRotationLocks(glm::bvec3 locks);

    /// True when continuous collision keeps this body from tunnelling through thin walls.
    bool continuousCollision() const { return ccd_; }
    /// Turns continuous collision on for fast small bodies: a sphere inside the body is swept along
    /// each step's motion when that motion exceeds its radius.
    void setContinuousCollision(bool on);

    /// True (the default) when this body's contacts push it and what it touches apart.
    bool contactResponse() const { return contactResponse_; }
    /// Off, the body still meets what its layers let it meet, and every contact is still reported
    /// with its points, but nothing is pushed: a scripted body can touch another without shoving it.
    void setContactResponse(bool on);

    /// Moves the body's transform to a world position: kinematic bodies get there over the next
    /// step (pushing what is in the way); dynamic ones are teleported.
    void movePosition(glm::vec3 position);
    /// Turns the body's transform to a world rotation, like movePosition.
    void moveRotation(glm::quat rotation);

    /// Registers with the physics world (engine lifecycle).
    void onEnable() final;
    /// Leaves the physics world at once; its colliders become static (engine lifecycle).
    void onDisable() final;

private:
    friend class PhysicsWorld;
    btRigidBody* bullet() const;
    btRigidBody* builtBullet();
    void settingsChanged();
    void applyMaterial();

    PhysicsWorld* world_ = nullptr;  ///< set while registered
    int entry_ = -1;
    bool queued_ = false;
    uint32_t order_;
    float mass_ = 1.0f;
    bool kinematic_ = false;
    bool useGravity_ = true;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    glm::bvec3 locks_{false};
    bool ccd_ = false;
    bool contactResponse_ = true;
    glm::vec3 velocity_{0.0f};         ///< kept while not in a world
    glm::vec3 angularVelocity_{0.0f};  ///< kept while not in a world, degrees per second
};

}  // namespace rm
