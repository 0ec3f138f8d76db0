#pragma once
// Colliders give a scene object a shape for contacts, triggers and queries.
//
// A collider belongs to the nearest enabled RigidBody on its object or an ancestor; the body's
// shape is made of all of its colliders (a compound shape when there are several or they sit off
// the body's origin), and contact events go to the body's object. A collider with no body is
// static: it stays where its transform puts it, and moving the transform moves it at the next
// physics step. Shapes are scaled by the transform's lossy scale. A trigger collider is a volume
// that reports entries (onTriggerEnter) and stops nothing; it follows its own transform.
//
// Shape changes (setters, enabling, the body's set of colliders) take effect at the next physics
// step or query. Each step re-reads the pose, scale and layer of every body's and static
// collider's own object; a child collider's place and scale within its body are read when the
// body is built (when a collider of it changes), and re-parenting an enabled collider under another
// body is seen when it is next enabled. A body filters contacts by its own object's layer. A
// static collider that moves does not wake bodies asleep on it: give moving things a kinematic
// RigidBody. Without a PhysicsWorld in the engine, colliders are inert until one is installed.
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace rm {

class PhysicsWorld;
class RigidBody;
namespace physics_detail {
struct ShapeBuild;
}

/// Base of every collider shape; a component.
class Collider : public Component {
public:
    ~Collider() override;

    /// True for a trigger volume: it raises onTriggerEnter and is passed through.
    bool isTrigger() const { return isTrigger_; }
    /// Makes this collider a trigger volume or a solid one, from the next physics step.
    void setTrigger(bool trigger);
    /// Centre of the shape in the object's own (unscaled) axes.
    glm::vec3 center() const { return center_; }
    /// Moves the shape within its object; takes effect at the next physics step.
    void setCenter(glm::vec3 center);

    /// The rigid body this collider moves with: the nearest enabled RigidBody on its object or an
    /// ancestor, or nullptr for a static collider.
    RigidBody* attachedRigidBody() const;

    /// Registers with the physics world (engine lifecycle).
    void onEnable() final;
    /// Leaves the physics world at once (engine lifecycle; also runs before removal).
    void onDisable() final;

protected:
    Collider();
    /// Derived setters call this: the shape is rebuilt at the next physics step or query.
    void shapeChanged();
    /// Called by the physics world when it builds the shape: fill `build.shape` (and its
    /// storage) for the object's world scale `build.scale`; leave it empty for no shape.
    virtual void buildShape(physics_detail::ShapeBuild& build) const = 0;

private:
    friend class PhysicsWorld;

    PhysicsWorld* world_ = nullptr;  ///< set while registered
    int entry_ = -1;                 ///< own static or trigger entry, or -1
    RigidBody* body_ = nullptr;      ///< body whose shape includes this collider
    bool queued_ = false;            ///< waiting in the world's rebuild list
    int registryPos_ = -1;           ///< place in the world's list of colliders
    uint32_t order_;                 ///< creation order, for stable event order
    bool isTrigger_ = false;
    glm::vec3 center_{0.0f};
};

}  // namespace rm
