// Building what was queued: a standalone collider's entry, a body's compound of colliders.
#include "engine/physics/physics_world.h"

#include <cmath>
#include "engine/physics/collider.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/physics/rigid_body.h"

namespace rm {

using namespace physics_detail;
using Kind = PhysicsWorld::Entry::Kind;

// Handles queued colliders before queued bodies: a collider is either rebuilt on its own or passed
// to the bodies that gain or lose it, and those bodies are then rebuilt in the same pass. What
// gets queued while bodies are rebuilt waits for the next pass, and work left after the last pass
// stays queued for the next call. Queries call this first, so they see pending changes.
void PhysicsWorld::flush() {
    Impl& I = *impl_;
    // Each pass can hand colliders between bodies and statics; a few passes settle any change.
    for (int pass = 0; pass < 8 && (!I.dirtyColliders.empty() || !I.dirtyBodies.empty()); ++pass) {
        I.colliderScratch.clear();
        // Swapping empties the dirty list, so colliders queued during this pass do not grow the
        // list being walked.
        I.colliderScratch.swap(I.dirtyColliders);
        for (auto& ref : I.colliderScratch) {
            if (!alive(ref.h)) continue;
            Collider& c = *ref.c;
            // Cleared before the work, because queueCollider ignores a collider while this is set.
            c.queued_ = false;
            if (c.world_ != this) continue;
            // A trigger keeps an entry of its own even below a body. A body outside this world
            // does not count, so its collider becomes standalone.
            RigidBody* body = c.isTrigger() ? nullptr : c.attachedRigidBody();
            if (body && body->world_ != this) body = nullptr;
            if (body) {
                if (c.entry_ >= 0) destroyEntry(c.entry_);
                c.entry_ = -1;
                // body_ is not changed here; rebuildBody sets it once it has gathered the
                // collider. The old body is queued too, so that it drops the shape.
                if (c.body_ && c.body_ != body) queueBody(*c.body_);
                queueBody(*body);
            } else {
                if (c.body_) queueBody(*c.body_);
                c.body_ = nullptr;
                rebuildStandalone(c);
            }
        }
        I.colliderScratch.clear();
        I.bodyScratch.clear();
        I.bodyScratch.swap(I.dirtyBodies);
        for (auto& ref : I.bodyScratch) {
            if (!alive(ref.h)) continue;
            RigidBody& b = *ref.b;
            b.queued_ = false;
            if (b.world_ == this) rebuildBody(b);
        }
        I.bodyScratch.clear();
    }
}

// Replaces the collider's own entry with one built from its current transform. If buildShape
// yields no shape, the collider is left without an entry and entry_ stays -1.
void PhysicsWorld::rebuildStandalone(Collider& c) {
    Impl& I = *impl_;
    if (c.entry_ >= 0) destroyEntry(c.entry_);
    c.entry_ = -1;
    Transform& t = c.transform();
    auto build = std::make_unique<physics_detail::ShapeBuild>();
    build->scale = t.lossyScale();
    build->convexOnly = false;
    c.buildShape(*build);
    if (!build->shape) return;

    int slot = I.takeSlot();
    auto e = std::make_unique<Entry>();
    e->slot = slot;
    e->kind = c.isTrigger() ? Kind::Trigger : Kind::Static;
    e->order = c.order_;
    e->object = &c.gameObject();
    e->objectHandle = e->object->handle();
    e->colliders.push_back({&c, c.handle()});
    e->pos = t.position();
    e->rot = t.rotation();
    e->scale = build->scale;
    e->layer = e->object->layer();
    e->offset = build->offset;

    std::unique_ptr<btCollisionObject> co;
    if (c.isTrigger()) {
        co = std::make_unique<btPairCachingGhostObject>();
        co->setCollisionFlags(co->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        co->setActivationState(DISABLE_DEACTIVATION);
    } else {
        co = std::make_unique<btCollisionObject>();
        co->setCollisionFlags(co->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    }
    co->setCollisionShape(build->shape.get());
    co->setWorldTransform(poseOf(e->pos, e->rot, e->offset));
    // The slot leads queries and contacts from a Bullet object back to its Entry; the order goes
    // into the pair keys of collectContacts.
    co->setUserIndex(slot);
    co->setUserIndex2(static_cast<int>(e->order));
    e->parts.push_back(std::move(build));
    e->object3d = std::move(co);
    e->livePos = static_cast<int>(I.live.size());
    I.live.push_back(e.get());
    Entry& ref = *e;
    I.slots[slot] = std::move(e);
    c.entry_ = slot;
    addToWorld(ref);
}

// Gathers the colliders, settles ownership with other bodies, then changes shape, mass and pose.
// The btRigidBody itself is kept, so a dynamic body's velocities survive the rebuild.
void PhysicsWorld::rebuildBody(RigidBody& b) {
    Impl& I = *impl_;
    Entry* e = entryOf(b.entry_);
    if (!e) return;
    GameObject& root = b.gameObject();

    // The body's colliders: its own and those of children down to the next body.
    I.gathered.clear();
    struct Gather {
        PhysicsWorld* self;
        std::vector<Collider*>& out;
        void operator()(const GameObject& o) const {
            for (auto& comp : o.components())
                if (auto* c = dynamic_cast<Collider*>(comp.get());
                    c && c->world_ == self && c->isActiveAndEnabled() && !c->isTrigger())
                    out.push_back(c);
            for (Transform* child : o.transform().children()) {
                const GameObject& g = child->gameObject();
                // Skipping a child skips its whole subtree, so a nested body keeps what is below
                // it.
                if (!g.activeInHierarchy() || hasBody(g)) continue;
                (*this)(g);
            }
        }
        bool hasBody(const GameObject& g) const {
            for (auto& comp : g.components())
                if (auto* b = dynamic_cast<RigidBody*>(comp.get()); b && b->world_ == self) return true;
            return false;
        }
    };
    Gather{this, I.gathered}(root);

    // Colliders held before but not gathered now are let go and queued, so that flush makes them
    // standalone or finds them another body. One whose body_ names another body was already taken
    // over.
    for (auto& part : e->colliders) {
        if (!alive(part.handle) || part.collider->body_ != &b) continue;
        if (std::find(I.gathered.begin(), I.gathered.end(), part.collider) != I.gathered.end())
            continue;
        part.collider->body_ = nullptr;
        queueCollider(*part.collider);
    }
    // A gathered collider gives up its standalone entry, or it would be simulated twice.
    for (Collider* c : I.gathered) {
        if (c->entry_ >= 0) destroyEntry(c->entry_);
        c->entry_ = -1;
        if (c->body_ && c->body_ != &b) queueBody(*c->body_);
        c->body_ = &b;
    }

    // The body stays out of the simulation while its properties change; addToWorld at the end
    // registers it afresh with the new shape and layer.
    removeFromWorld(*e);
    btRigidBody* rb = e->rigid();
    Transform& t = root.transform();
    const glm::vec3 p = t.position();
    const glm::quat q = t.rotation();
    const glm::quat qInv = glm::inverse(q);

    std::vector<std::unique_ptr<physics_detail::ShapeBuild>> parts;
    std::vector<Entry::Part> colliders;
    std::vector<btTransform> locals;
    for (Collider* c : I.gathered) {
        auto build = std::make_unique<physics_detail::ShapeBuild>();
        Transform& ct = c->transform();
        build->scale = ct.lossyScale();
        build->convexOnly = true;
        c->buildShape(*build);
        // Skipped before any of the three lists grows, which keeps their indices equal to the
        // compound's child indices.
        if (!build->shape) continue;
        const glm::quat cq = ct.rotation();
        const glm::vec3 shapeWorld = ct.position() + cq * build->offset;
        // Scale is already in the shape and its offset, so only rotation and translation remain.
        // With the body at (10,0,0) turned 90 degrees about Y and the shape at (10,0,-1), the
        // difference (0,0,-1) turns back to the local position (1,0,0).
        locals.emplace_back(toBt(glm::normalize(qInv * cq)), toBt(qInv * (shapeWorld - p)));
        colliders.push_back({c, c->handle()});
        parts.push_back(std::move(build));
    }

    btCollisionShape* shape = I.emptyShape.get();
    std::unique_ptr<btCompoundShape> compound;
    bool isCompound = false;
    // A lone shape at the body's own origin and rotation needs no compound. The absolute value of
    // w is tested because q and -q are the same rotation; 1e-6 there allows about 0.16 degrees.
    if (parts.size() == 1 && locals[0].getOrigin().length2() < 1e-12f &&
        std::abs(std::abs(locals[0].getRotation().w()) - 1.0f) < 1e-6f) {
        shape = parts[0]->shape.get();
    } else if (!parts.empty()) {
        compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
        for (size_t i = 0; i < parts.size(); ++i) compound->addChildShape(locals[i], parts[i]->shape.get());
        shape = compound.get();
        isCompound = true;
    }
    rb->setCollisionShape(shape);
    // Old shapes go only now that the body no longer points at them.
    e->compoundShape = std::move(compound);
    e->parts = std::move(parts);
    e->colliders = std::move(colliders);
    e->compound = isCompound;

    const Kind kind = b.kinematic_ ? Kind::Kinematic : Kind::Dynamic;
    // Read before setMassProps, which sets Bullet's static flag for zero mass; the kinematic
    // branch writes the flags afterwards to clear it again.
    int flags = rb->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kind == Kind::Kinematic) {
        rb->setMassProps(0, btVector3(0, 0, 0));
        rb->setCollisionFlags((flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb->forceActivationState(DISABLE_DEACTIVATION);
        rb->setLinearVelocity(btVector3(0, 0, 0));
        rb->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        rb->setCollisionFlags(flags & ~btCollisionObject::CF_STATIC_OBJECT);
        // Without shapes the inertia stays zero, which Bullet treats as infinite: the body moves,
        // but torques do not turn it.
        btVector3 inertia(0, 0, 0);
        if (shape != I.emptyShape.get()) shape->calculateLocalInertia(b.mass_, inertia);
        rb->setMassProps(b.mass_, inertia);
        // e->kind still holds the previous kind here. The state is forced because
        // setActivationState cannot leave DISABLE_DEACTIVATION.
        if (rb->getActivationState() == DISABLE_DEACTIVATION || e->kind == Kind::Kinematic)
            rb->forceActivationState(ACTIVE_TAG);
        rb->setDeactivationTime(0);
    }
    rb->updateInertiaTensor();
    e->kind = kind;
    const btTransform pose(toBt(q), toBt(p));
    rb->setWorldTransform(pose);
    rb->setInterpolationWorldTransform(pose);
    rb->setInterpolationLinearVelocity(rb->getLinearVelocity());
    rb->setInterpolationAngularVelocity(rb->getAngularVelocity());
    e->pos = p;
    e->rot = q;
    e->scale = t.lossyScale();
    e->layer = root.layer();
    e->preStepVelocity = toGlm(rb->getLinearVelocity());
    b.applyMaterial();
    addToWorld(*e);
}

}  // namespace rm
