// The physics world: installing it, its simulation objects, and tearing it down.
#include "engine/physics/physics_world.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/physics/rigid_body.h"

namespace rm {

using namespace physics_detail;
using Kind = PhysicsWorld::Entry::Kind;

PhysicsWorld& PhysicsWorld::install(Engine& engine) {
    if (PhysicsWorld* existing = engine.findService<PhysicsWorld>()) return *existing;
    PhysicsWorld& physics = engine.provide<PhysicsWorld>(std::make_unique<PhysicsWorld>(engine));
    engine.addSystem(&physics);
    // Whatever was enabled before the world existed joins it now, in creation order.
    World& world = engine.world();
    for (RigidBody* b : world.findObjectsOfType<RigidBody>())
        if (b->isActiveAndEnabled() && !b->world_) physics.addBody(*b);
    for (Collider* c : world.findObjectsOfType<Collider>())
        if (c->isActiveAndEnabled() && !c->world_) physics.addCollider(*c);
    return physics;
}

PhysicsWorld& PhysicsWorld::of(Engine& engine) {
    if (PhysicsWorld* p = engine.findService<PhysicsWorld>()) return *p;
    throw MissingService("physics world not installed (PhysicsWorld::install)");
}

// Builds the simulation from the bottom up, as later pieces are handed raw pointers to earlier
// ones. Impl declares them in the same order, so on destruction the world goes before the solver,
// broadphase and dispatcher it uses.
PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {
    Impl& I = *impl_;
    I.config = std::make_unique<btDefaultCollisionConfiguration>();
    I.dispatcher = std::make_unique<btCollisionDispatcher>(I.config.get());
    I.broadphase = std::make_unique<btDbvtBroadphase>();
    I.solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    I.world = std::make_unique<SimWorld>(I.dispatcher.get(), I.broadphase.get(),
                                         I.solver.get(), I.config.get());
    I.ghostPairs = std::make_unique<btGhostPairCallback>();
    I.emptyShape = std::make_unique<btEmptyShape>();
    // Without this callback a btPairCachingGhostObject is not given its overlapping pairs, and
    // collectTriggers would find the ghosts' caches empty.
    I.broadphase->getOverlappingPairCache()->setInternalGhostPairCallback(I.ghostPairs.get());
    I.broadphase->getOverlappingPairCache()->setOverlapFilterCallback(&I.filter);
    I.world->setGravity(toBt(gravity_));
    // Starts level with the layer settings, so the first physicsStep refilters only if they have
    // changed since.
    I.layersVersion = Layers::version();
}

PhysicsWorld::~PhysicsWorld() {
    engine_.removeSystem(this);
    Impl& I = *impl_;
    // Bodies and colliders normally leave before the world (the engine removes objects first);
    // any still here are detached so they never reach back into a dead world.
    while (!I.live.empty()) {
        Entry& e = *I.live.back();
        if (e.body && alive(e.bodyHandle)) {
            // With world_ null, a later onDisable or destructor of the body skips removeBody.
            e.body->world_ = nullptr;
            e.body->entry_ = -1;
        }
        for (auto& part : e.colliders)
            if (alive(part.handle) && part.collider->entry_ == e.slot) part.collider->entry_ = -1;
        destroyEntry(e.slot);
    }
    // A queued reference can outlast its object, so the handle is checked before the pointer is
    // used.
    for (auto& ref : I.dirtyColliders)
        if (alive(ref.h)) ref.c->queued_ = false;
    for (auto& ref : I.dirtyBodies)
        if (alive(ref.h)) ref.b->queued_ = false;
    // This list holds bare pointers with no handle to check, so a collider has to be off it before
    // it is destroyed.
    for (Collider* c : I.registered) {
        c->world_ = nullptr;
        c->body_ = nullptr;
        c->registryPos_ = -1;
    }
}

void PhysicsWorld::setGravity(glm::vec3 gravity) {
    // Kept here as well because RigidBody::applyMaterial reads it back through gravity() when it
    // sets up a body.
    gravity_ = gravity;
    impl_->world->setGravity(toBt(gravity));
}

btDiscreteDynamicsWorld& PhysicsWorld::bulletWorld() { return *impl_->world; }

PhysicsWorld::Entry* PhysicsWorld::entryOf(int index) const {
    // An index of -1, which the destructor above also writes to detached bodies and colliders,
    // gives null, as does a slot that holds no entry.
    if (index < 0 || index >= static_cast<int>(impl_->slots.size())) return nullptr;
    return impl_->slots[index].get();
}

// childIndex counts only for a compound: with three colliders, 2 gives the third, while -1 or 3
// falls back to the first. The list must therefore stay in the compound's child order. Null means
// the entry has no colliders or the chosen one is no longer alive.
Collider* PhysicsWorld::colliderAt(const Entry& e, int childIndex) const {
    if (e.colliders.empty()) return nullptr;
    const Entry::Part& part =
        e.compound && childIndex >= 0 && childIndex < static_cast<int>(e.colliders.size())
            ? e.colliders[childIndex]
            : e.colliders.front();
    return alive(part.handle) ? part.collider : nullptr;
}

}  // namespace rm
