#pragma once
// The physics world: the simulation behind RigidBody and the colliders, its contact and trigger
// events, and ray and overlap queries. One per engine, installed as a service and a system:
//
//   PhysicsWorld& physics = PhysicsWorld::install(engine);
//
// Each physics step (0.02 s, run by the engine after every fixedUpdate; none at time scale 0):
//   1. kinematic bodies and static colliders whose transforms changed are moved to them, dynamic
//      bodies whose transforms were set by game code are teleported, layer changes are applied;
//   2. pending shape, body and collider changes are built;
//   3. the simulation advances by exactly one step;
//   4. dynamic bodies that moved write their world pose to their transforms;
//   5. events: for each pair that touched in this step and did not at the previous one,
//      onCollisionEnter on every component of both objects (pairs with at least one dynamic body;
//      a continuous-collision body's swept hit counts even when it has slid clear by the step's
//      end, with its point where the sweep met the surface), then for each
//      body (dynamic or kinematic) that entered a trigger, onTriggerEnter on both sides. Pairs run
//      in the creation order of their bodies and colliders, the older side of a pair first; each
//      call goes through the dispatcher, so a throwing handler fails that call only. A pair that
//      separates and touches again raises a new enter. Events reach every component of an active
//      object, enabled or not, so that a disabled behaviour can wake itself on a hit.
//
// Layers (layers.h) filter both contacts and queries. All of this runs on the main thread.
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/system.h"
#include "engine/math/ray.h"
#include "engine/physics/layers.h"

class btDiscreteDynamicsWorld;

namespace rm {

class Collider;
class Engine;
class GameObject;
class RigidBody;

/// One ray hit.
struct RaycastHit {
    glm::vec3 point{0};        ///< world position of the hit
    glm::vec3 normal{0};       ///< unit surface normal at the hit, facing the ray
    float distance = 0;        ///< from the ray's origin, along its unit direction
    Collider* collider = nullptr;      ///< the collider hit
    GameObject* gameObject = nullptr;  ///< the collider's own object
    RigidBody* rigidbody = nullptr;    ///< the body the collider moves with, or nullptr
};

class PhysicsWorld : public System {
public:
    /// Queries longer than this (and "unlimited" ones) are cut to it, to keep float precision.
    static constexpr float kMaxQueryDistance = 10000.0f;

    /// Creates the engine's physics world (or returns the one installed), provides it as a service
    /// and registers it as a system. Colliders and bodies already enabled join it.
    static PhysicsWorld& install(Engine& engine);
    /// The engine's physics world; throws MissingService when none was installed.
    static PhysicsWorld& of(Engine& engine);

    /// Use install(); public for the engine's service table.
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// World gravity, metres per s² (default 0, -9.81, 0).
    glm::vec3 gravity() const { return gravity_; }
    /// Changes gravity for every body that uses it, from the next step.
    void setGravity(glm::vec3 gravity);

    /// Called by the engine once per physics step (see the top of this file).
    void physicsStep(Engine& engine, double dt) override;

    /// The nearest hit along `direction` (need not be unit length) within `maxDistance`, on the
    /// layers of `mask`; triggers only when `hitTriggers`. Empty for a zero direction.
    std::optional<RaycastHit> raycast(glm::vec3 origin, glm::vec3 direction,
                                      float maxDistance = kMaxQueryDistance,
                                      LayerMask mask = LayerMask::all(), bool hitTriggers = false);
    /// raycast along a Ray.
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = kMaxQueryDistance,
                                      LayerMask mask = LayerMask::all(), bool hitTriggers = false);
    /// Every collider along the ray, each once (its nearest hit), in no particular order.
    std::vector<RaycastHit> raycastAll(glm::vec3 origin, glm::vec3 direction,
                                       float maxDistance = kMaxQueryDistance,
                                       LayerMask mask = LayerMask::all(), bool hitTriggers = false);
    /// raycastAll along a Ray.
    std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance = kMaxQueryDistance,
                                       LayerMask mask = LayerMask::all(), bool hitTriggers = false);
    /// Colliders that touch or overlap the sphere, each once, in no particular order.
    std::vector<Collider*> overlapSphere(glm::vec3 center, float radius,
                                         LayerMask mask = LayerMask::all(), bool hitTriggers = false);

    /// The simulation itself, for diagnostics and benchmarks; do not add or remove objects.
    btDiscreteDynamicsWorld& bulletWorld();
    /// Physics steps run so far.
    uint64_t stepCount() const { return steps_; }

    /// One simulated object; defined in physics_internal.h, for the physics sources only.
    struct Entry;

private:
    friend class Collider;
    friend class RigidBody;
    struct Impl;

    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void queueCollider(Collider& c);
    void addBody(RigidBody& b);
    void removeBody(RigidBody& b);
    void queueBody(RigidBody& b);
    /// Builds everything queued; called before each step and each query.
    void flush();
    void rebuildBody(RigidBody& b);
    void rebuildStandalone(Collider& c);
    void destroyEntry(int index);
    void addToWorld(Entry& e);
    void removeFromWorld(Entry& e);
    void syncFromTransforms();
    void writeBack();
    void collectContacts();
    void collectTriggers();
    void raiseEvents();
    void refilterAll();
    Collider* colliderAt(const Entry& e, int childIndex) const;
    Entry* entryOf(int index) const;

    Engine& engine_;
    std::unique_ptr<Impl> impl_;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    uint64_t steps_ = 0;
};

}  // namespace rm
