// Bodies and colliders joining and leaving the world, and entries entering and leaving the simulation.
#include "engine/physics/physics_world.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/physics/rigid_body.h"

namespace rm {

using namespace physics_detail;
using Kind = PhysicsWorld::Entry::Kind;

// Queueing only records the component; flush builds the shapes, so several changes before it cost
// one rebuild. The queued_ flag prevents double listing, and the handle beside the pointer lets
// flush skip a component destroyed in the meantime.
void PhysicsWorld::queueCollider(Collider& c) {
    if (c.queued_) return;
    c.queued_ = true;
    impl_->dirtyColliders.push_back({&c, c.handle()});
}

void PhysicsWorld::queueBody(RigidBody& b) {
    if (b.queued_) return;
    b.queued_ = true;
    impl_->dirtyBodies.push_back({&b, b.handle()});
}

void PhysicsWorld::addCollider(Collider& c) {
    c.world_ = this;
    c.registryPos_ = static_cast<int>(impl_->registered.size());
    impl_->registered.push_back(&c);
    queueCollider(c);
}

// A standalone collider leaves the simulation at once, while a body keeps the shape until its
// rebuild. A request still in the queue is dropped by flush, because world_ no longer matches.
void PhysicsWorld::removeCollider(Collider& c) {
    if (c.entry_ >= 0) destroyEntry(c.entry_);
    c.entry_ = -1;
    if (c.body_) queueBody(*c.body_);
    c.body_ = nullptr;
    c.world_ = nullptr;
    auto& reg = impl_->registered;
    if (c.registryPos_ >= 0 && c.registryPos_ < static_cast<int>(reg.size()) && reg[c.registryPos_] == &c) {
        // The last collider fills the gap and learns its new position: removing A from [A, B, C]
        // gives [C, B] with C at 0. c's own registryPos_ is reset only afterwards, since c may be
        // the last one.
        reg[c.registryPos_] = reg.back();
        reg[c.registryPos_]->registryPos_ = c.registryPos_;
        reg.pop_back();
    }
    c.registryPos_ = -1;
}

// The body starts with the empty shape and outside the simulation; rebuildBody gives it its shape
// and pose and adds it.
void PhysicsWorld::addBody(RigidBody& b) {
    Impl& I = *impl_;
    int slot = I.takeSlot();
    auto e = std::make_unique<Entry>();
    e->slot = slot;
    e->kind = b.kinematic_ ? Kind::Kinematic : Kind::Dynamic;
    e->order = b.order_;
    e->object = &b.gameObject();
    e->objectHandle = e->object->handle();
    e->body = &b;
    e->bodyHandle = b.handle();
    btRigidBody::btRigidBodyConstructionInfo info(b.mass_, nullptr, I.emptyShape.get());
    auto rb = std::make_unique<btRigidBody>(info);
    rb->setUserIndex(slot);
    rb->setUserIndex2(static_cast<int>(e->order));
    rb->setLinearVelocity(toBt(b.velocity_));
    // The component holds angular velocity in degrees, Bullet in radians; removeBody converts
    // back.
    rb->setAngularVelocity(toBt(glm::radians(b.angularVelocity_)));
    e->object3d = std::move(rb);
    e->livePos = static_cast<int>(I.live.size());
    I.live.push_back(e.get());
    I.slots[slot] = std::move(e);
    b.world_ = this;
    b.entry_ = slot;
    queueBody(b);
}

void PhysicsWorld::removeBody(RigidBody& b) {
    Entry* e = entryOf(b.entry_);
    if (e) {
        btRigidBody* rb = e->rigid();
        // Copied back to the component so that adding the body again resumes with these
        // velocities.
        b.velocity_ = toGlm(rb->getLinearVelocity());
        b.angularVelocity_ = glm::degrees(toGlm(rb->getAngularVelocity()));
        // Its colliders go back to being static, or join a body further up.
        for (auto& part : e->colliders) {
            if (!alive(part.handle) || part.collider->body_ != &b) continue;
            part.collider->body_ = nullptr;
            queueCollider(*part.collider);
        }
        destroyEntry(b.entry_);
    }
    b.entry_ = -1;
    b.world_ = nullptr;
}

// The object leaves the simulation first, since Bullet holds a raw pointer to it. The freed slot
// can go to another entry, so callers must reset their stored index.
void PhysicsWorld::destroyEntry(int index) {
    Impl& I = *impl_;
    Entry* e = entryOf(index);
    if (!e) return;
    removeFromWorld(*e);
    Entry* last = I.live.back();
    last->livePos = e->livePos;
    I.live[e->livePos] = last;
    I.live.pop_back();
    I.slots[index].reset();
    I.freeSlots.push_back(index);
}

void PhysicsWorld::addToWorld(Entry& e) {
    if (e.inWorld) return;
    Impl& I = *impl_;
    int layer = validLayer(e.layer);
    // One bit per layer: layer 3 gives group 8.
    int group = static_cast<int>(1u << layer);
    int mask = static_cast<int>(Layers::collisionMask(layer));
    // rigid() is null for statics and triggers, which are added as plain collision objects.
    if (btRigidBody* rb = e.rigid())
        I.world->addRigidBody(rb, group, mask);
    else
        I.world->addCollisionObject(e.object3d.get(), group, mask);
    e.inWorld = true;
}

void PhysicsWorld::removeFromWorld(Entry& e) {
    if (!e.inWorld) return;
    if (btRigidBody* rb = e.rigid())
        impl_->world->removeRigidBody(rb);
    else
        impl_->world->removeCollisionObject(e.object3d.get());
    e.inWorld = false;
}

void PhysicsWorld::refilterAll() {
    // Re-adding is what makes the broadphase forget pairs the new matrix forbids (and find the
    // ones it now allows); matrix changes are rare.
    for (Entry* e : impl_->live) {
        // An entry not yet added takes the current matrix when addToWorld runs for it.
        if (!e->inWorld) continue;
        removeFromWorld(*e);
        addToWorld(*e);
    }
}

}  // namespace rm
