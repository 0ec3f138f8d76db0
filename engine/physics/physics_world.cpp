#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component.h"
#include "engine/core/dispatch.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/rigid_body.h"

namespace rm {

using physics_detail::toBt;
using physics_detail::toGlm;
using Kind = PhysicsWorld::Entry::Kind;

namespace physics_detail {
uint32_t nextOrder() {
    static uint32_t next = 0;
    return ++next;
}
}  // namespace physics_detail

namespace {

// A pair counts as touching from this separation down. Bullet keeps manifold points up to its
// breaking distance (2 cm); a pair that touched stays in contact while any point remains, so
// resting bodies that hover around zero separation do not flicker out and back in.
constexpr btScalar kTouchSlop = 0.005f;

bool isGhost(const btCollisionObject* o) {
    return o->getInternalType() == btCollisionObject::CO_GHOST_OBJECT;
}

// Bullet marks every massless body static, kinematic ones included.
bool isFixed(const btCollisionObject* o) { return o->isStaticObject() && !o->isKinematicObject(); }

bool alive(Handle h) { return ObjectTable::instance().alive(h); }

int validLayer(int layer) { return layer >= 0 && layer < Layers::kCount ? layer : 0; }

uint64_t pairKey(uint32_t a, uint32_t b) {
    return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a;
}

btTransform poseOf(glm::vec3 p, glm::quat q, glm::vec3 offset) {
    return btTransform(toBt(q), toBt(p + q * offset));
}

// Bullet's filter groups keep their low bits for its own static/kinematic defaults. With this
// callback the group is simply the object's layer bit and the mask its row of the layer matrix, so
// all 32 layers are free; the kinds of pair that can raise nothing are dropped here too.
struct LayerFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        const bool ghostA = isGhost(a), ghostB = isGhost(b);
        if (ghostA || ghostB) {
            if (ghostA && ghostB) return false;
            return !isFixed(ghostA ? b : a);
        }
        return !a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject();
    }
};

// Queries test the object's layer bit against the caller's mask only: a layer that collides with
// nothing can still be hit by a ray.
bool queryAccepts(const btBroadphaseProxy* proxy, uint32_t mask, bool hitTriggers) {
    if (!(static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask)) return false;
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return hitTriggers || !isGhost(o);
}

struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
    ClosestRay(const btVector3& from, const btVector3& to, uint32_t mask, bool triggers)
        : ClosestRayResultCallback(from, to), mask(mask), triggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return queryAccepts(proxy, mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
    uint32_t mask;
    bool triggers;
    int child = -1;
};

struct AllRay : btCollisionWorld::RayResultCallback {
    struct Hit {
        const btCollisionObject* object;
        int child;
        btScalar fraction;
        btVector3 normal;
    };
    AllRay(uint32_t mask, bool triggers) : mask(mask), triggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return queryAccepts(proxy, mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        m_collisionObject = r.m_collisionObject;
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hits.push_back({r.m_collisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1,
                        r.m_hitFraction, n});
        return m_closestHitFraction;  // keep going: every hit is wanted
    }
    uint32_t mask;
    bool triggers;
    std::vector<Hit> hits;
};

struct SphereOverlap : btCollisionWorld::ContactResultCallback {
    struct Hit {
        const btCollisionObject* object;
        int child;
    };
    SphereOverlap(const btCollisionObject* probe, uint32_t mask, bool triggers)
        : probe(probe), mask(mask), triggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return queryAccepts(proxy, mask, triggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > 0) return 0;
        bool probeFirst = w0->getCollisionObject() == probe;
        hits.push_back({probeFirst ? w1->getCollisionObject() : w0->getCollisionObject(),
                        probeFirst ? index1 : index0});
        return 0;
    }
    const btCollisionObject* probe;
    uint32_t mask;
    bool triggers;
    std::vector<Hit> hits;
};

// Exposes the contacts the world makes for fast bodies. Before its narrowphase, each step sweeps
// every continuous-collision body along its motion and turns the first hit into a predictive
// contact for the solver; those live until the next step begins. A glancing shot is deflected by
// one and slides clear within the same step, so it is the only trace that the pair ever touched.
struct SimWorld final : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    const btAlignedObjectArray<btPersistentManifold*>& predictive() const { return m_predictiveManifolds; }
};

bool contains(const btAlignedObjectArray<btPersistentManifold*>& list, const btPersistentManifold* m) {
    for (int i = 0; i < list.size(); ++i)
        if (list[i] == m) return true;
    return false;
}

// A predictive point is a touch once the solver had to push on it: the body was moving onto the
// surface fast enough to reach it within the step. Without a push the body stops short or the
// other side moved out of the way.
bool predictiveTouch(const btManifoldPoint& pt) { return pt.m_appliedImpulse > 0; }

// A predictive point holds the swept body's centre at the moment of impact (on B) and the hit
// normal; this gives it the same form as a narrowphase point, with both surfaces at that moment.
ContactPoint predictiveContact(const btPersistentManifold& m, const btManifoldPoint& pt) {
    const btVector3& n = pt.m_normalWorldOnB;
    const btVector3 centre = pt.getPositionWorldOnB();
    const btCollisionObject* body = m.getBody0();
    // Bullet sweeps convex bodies only, and keeps their orientation through the sweep.
    const auto* shape = static_cast<const btConvexShape*>(body->getCollisionShape());
    const btMatrix3x3& basis = body->getWorldTransform().getBasis();
    const btVector3 onBody = centre + basis * shape->localGetSupportingVertex(basis.transpose() * -n);
    const btVector3 onOther = centre - n * body->getCcdSweptSphereRadius();
    ContactPoint cp;
    cp.point = toGlm((onBody + onOther) * 0.5f);
    cp.normal = toGlm(n);
    cp.separation = (onBody - onOther).dot(n);
    return cp;
}

struct PairRecord {
    uint64_t key;
    int manifold;     ///< contacts: index in the dispatcher; triggers: unused
    bool touching;
    int a = -1, b = -1;  ///< triggers: ghost entry, other entry
    int otherChild = -1;
};

bool byKey(const PairRecord& x, const PairRecord& y) {
    return x.key != y.key ? x.key < y.key : x.manifold < y.manifold;
}

}  // namespace

struct PhysicsWorld::Impl {
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<SimWorld> world;
    std::unique_ptr<btGhostPairCallback> ghostPairs;
    std::unique_ptr<btEmptyShape> emptyShape;
    LayerFilter filter;

    std::vector<std::unique_ptr<Entry>> slots;
    std::vector<int> freeSlots;

    /// A free entry slot, reusing released ones first.
    int takeSlot() {
        if (freeSlots.empty()) {
            slots.emplace_back();
            return static_cast<int>(slots.size()) - 1;
        }
        int slot = freeSlots.back();
        freeSlots.pop_back();
        return slot;
    }
    std::vector<Entry*> live;

    struct ColliderRef {
        Collider* c;
        Handle h;
    };
    struct BodyRef {
        RigidBody* b;
        Handle h;
    };
    std::vector<ColliderRef> dirtyColliders, colliderScratch;
    std::vector<BodyRef> dirtyBodies, bodyScratch;
    std::vector<Collider*> gathered;
    std::vector<Collider*> registered;  ///< every collider in this world, shape or not

    // Pair state between steps: sorted keys of the pairs in contact at the previous step.
    std::vector<PairRecord> current;
    std::vector<uint64_t> previous, next;
    std::vector<PairRecord> triggerCurrent;
    std::vector<uint64_t> triggerPrevious, triggerNext;
    btManifoldArray manifolds;

    struct Side {
        GameObject* object = nullptr;
        Handle objectHandle;
        Collider* collider = nullptr;  ///< what the other side is told it touched
        Handle colliderHandle;
        RigidBody* body = nullptr;
        Handle bodyHandle;
        glm::vec3 velocity{0.0f};
    };
    struct Event {
        bool trigger;
        Side side[2];  ///< side 0 is the older of the two
        size_t contactsBegin, contactsEnd;
    };
    std::vector<Event> events;
    std::vector<ContactPoint> contacts;  ///< of all events, as side 0 sees them
    std::vector<ContactPoint> delivered; ///< storage lent to each Collision, so events do not allocate
    uint64_t layersVersion = 0;
};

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

PhysicsWorld& physicsOf(Engine& engine) { return PhysicsWorld::of(engine); }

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
    I.broadphase->getOverlappingPairCache()->setInternalGhostPairCallback(I.ghostPairs.get());
    I.broadphase->getOverlappingPairCache()->setOverlapFilterCallback(&I.filter);
    I.world->setGravity(toBt(gravity_));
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
            e.body->world_ = nullptr;
            e.body->entry_ = -1;
        }
        for (auto& part : e.colliders)
            if (alive(part.handle) && part.collider->entry_ == e.slot) part.collider->entry_ = -1;
        destroyEntry(e.slot);
    }
    for (auto& ref : I.dirtyColliders)
        if (alive(ref.h)) ref.c->queued_ = false;
    for (auto& ref : I.dirtyBodies)
        if (alive(ref.h)) ref.b->queued_ = false;
    for (Collider* c : I.registered) {
        c->world_ = nullptr;
        c->body_ = nullptr;
        c->registryPos_ = -1;
    }
}

void PhysicsWorld::setGravity(glm::vec3 gravity) {
    gravity_ = gravity;
    impl_->world->setGravity(toBt(gravity));
}

btDiscreteDynamicsWorld& PhysicsWorld::bulletWorld() { return *impl_->world; }

PhysicsWorld::Entry* PhysicsWorld::entryOf(int index) const {
    if (index < 0 || index >= static_cast<int>(impl_->slots.size())) return nullptr;
    return impl_->slots[index].get();
}

Collider* PhysicsWorld::colliderAt(const Entry& e, int childIndex) const {
    if (e.colliders.empty()) return nullptr;
    const Entry::Part& part =
        e.compound && childIndex >= 0 && childIndex < static_cast<int>(e.colliders.size())
            ? e.colliders[childIndex]
            : e.colliders.front();
    return alive(part.handle) ? part.collider : nullptr;
}

// --- registration --------------------------------------------------------------------------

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

void PhysicsWorld::removeCollider(Collider& c) {
    if (c.entry_ >= 0) destroyEntry(c.entry_);
    c.entry_ = -1;
    if (c.body_) queueBody(*c.body_);
    c.body_ = nullptr;
    c.world_ = nullptr;
    auto& reg = impl_->registered;
    if (c.registryPos_ >= 0 && c.registryPos_ < static_cast<int>(reg.size()) && reg[c.registryPos_] == &c) {
        reg[c.registryPos_] = reg.back();
        reg[c.registryPos_]->registryPos_ = c.registryPos_;
        reg.pop_back();
    }
    c.registryPos_ = -1;
}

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
    int group = static_cast<int>(1u << layer);
    int mask = static_cast<int>(Layers::collisionMask(layer));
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
        if (!e->inWorld) continue;
        removeFromWorld(*e);
        addToWorld(*e);
    }
}

// --- building ------------------------------------------------------------------------------

void PhysicsWorld::flush() {
    Impl& I = *impl_;
    // Each pass can hand colliders between bodies and statics; a few passes settle any change.
    for (int pass = 0; pass < 8 && (!I.dirtyColliders.empty() || !I.dirtyBodies.empty()); ++pass) {
        I.colliderScratch.clear();
        I.colliderScratch.swap(I.dirtyColliders);
        for (auto& ref : I.colliderScratch) {
            if (!alive(ref.h)) continue;
            Collider& c = *ref.c;
            c.queued_ = false;
            if (c.world_ != this) continue;
            RigidBody* body = c.isTrigger() ? nullptr : c.attachedRigidBody();
            if (body && body->world_ != this) body = nullptr;
            if (body) {
                if (c.entry_ >= 0) destroyEntry(c.entry_);
                c.entry_ = -1;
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

    for (auto& part : e->colliders) {
        if (!alive(part.handle) || part.collider->body_ != &b) continue;
        if (std::find(I.gathered.begin(), I.gathered.end(), part.collider) != I.gathered.end())
            continue;
        part.collider->body_ = nullptr;
        queueCollider(*part.collider);
    }
    for (Collider* c : I.gathered) {
        if (c->entry_ >= 0) destroyEntry(c->entry_);
        c->entry_ = -1;
        if (c->body_ && c->body_ != &b) queueBody(*c->body_);
        c->body_ = &b;
    }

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
        if (!build->shape) continue;
        const glm::quat cq = ct.rotation();
        const glm::vec3 shapeWorld = ct.position() + cq * build->offset;
        locals.emplace_back(toBt(glm::normalize(qInv * cq)), toBt(qInv * (shapeWorld - p)));
        colliders.push_back({c, c->handle()});
        parts.push_back(std::move(build));
    }

    btCollisionShape* shape = I.emptyShape.get();
    std::unique_ptr<btCompoundShape> compound;
    bool isCompound = false;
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
    int flags = rb->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kind == Kind::Kinematic) {
        rb->setMassProps(0, btVector3(0, 0, 0));
        rb->setCollisionFlags((flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb->forceActivationState(DISABLE_DEACTIVATION);
        rb->setLinearVelocity(btVector3(0, 0, 0));
        rb->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        rb->setCollisionFlags(flags & ~btCollisionObject::CF_STATIC_OBJECT);
        btVector3 inertia(0, 0, 0);
        if (shape != I.emptyShape.get()) shape->calculateLocalInertia(b.mass_, inertia);
        rb->setMassProps(b.mass_, inertia);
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

// --- the step ------------------------------------------------------------------------------

void PhysicsWorld::physicsStep(Engine&, double dt) {
    Impl& I = *impl_;
    if (Layers::version() != I.layersVersion) {
        I.layersVersion = Layers::version();
        refilterAll();
    }
    syncFromTransforms();
    flush();
    I.world->stepSimulation(static_cast<btScalar>(dt), 0);
    ++steps_;
    writeBack();
    I.events.clear();
    I.contacts.clear();
    collectContacts();
    collectTriggers();
    raiseEvents();
}

void PhysicsWorld::syncFromTransforms() {
    Impl& I = *impl_;
    for (size_t i = 0; i < I.live.size(); ++i) {
        Entry& e = *I.live[i];
        if (!e.inWorld) continue;
        const Transform& t = e.object->transform();
        const glm::vec3 s = t.lossyScale();
        if (s != e.scale) {
            e.scale = s;
            if (e.body)
                queueBody(*e.body);
            else if (alive(e.colliders.front().handle))
                queueCollider(*e.colliders.front().collider);
            continue;
        }
        const int layer = e.object->layer();
        if (layer != e.layer) {
            e.layer = layer;
            removeFromWorld(e);
            addToWorld(e);
        }
        const glm::vec3 p = t.position();
        const glm::quat q = t.rotation();
        btRigidBody* rb = e.kind == Kind::Dynamic || e.kind == Kind::Kinematic
                              ? static_cast<btRigidBody*>(e.object3d.get())
                              : nullptr;
        if (p != e.pos || q != e.rot) {
            e.pos = p;
            e.rot = q;
            const btTransform pose = poseOf(p, q, e.offset);
            if (e.kind == Kind::Dynamic) {
                // Game code set the transform: teleport, keeping the velocity.
                rb->setWorldTransform(pose);
                rb->setInterpolationWorldTransform(pose);
                rb->activate(true);
            } else {
                // Kinematic bodies keep their previous pose as the interpolation one: the step
                // takes their velocity from the difference, which is what pushes others.
                e.object3d->setWorldTransform(pose);
            }
        }
        if (e.kind == Kind::Dynamic) e.preStepVelocity = toGlm(rb->getLinearVelocity());
    }
}

void PhysicsWorld::writeBack() {
    for (Entry* e : impl_->live) {
        if (e->kind != Kind::Dynamic || !e->inWorld) continue;
        auto* rb = static_cast<btRigidBody*>(e->object3d.get());
        if (!rb->isActive()) continue;
        const btTransform& pose = rb->getWorldTransform();
        Transform& t = e->object->transform();
        t.setPosition(toGlm(pose.getOrigin()));
        t.setRotation(toGlm(pose.getRotation()));
        // Read back what the transform holds, so the next step sees no change unless game code
        // makes one.
        e->pos = t.position();
        e->rot = t.rotation();
    }
}

namespace {

glm::vec3 velocityOf(const PhysicsWorld::Entry& e) {
    if (e.kind == Kind::Dynamic) return e.preStepVelocity;
    if (e.kind == Kind::Kinematic) return toGlm(e.rigid()->getLinearVelocity());
    return glm::vec3(0.0f);
}

}  // namespace

void PhysicsWorld::collectContacts() {
    Impl& I = *impl_;
    I.current.clear();
    const auto& predictive = I.world->predictive();
    const int n = I.dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = I.dispatcher->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        if (isGhost(a) || isGhost(b)) continue;  // trigger pairs are read from the ghosts
        if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) continue;
        bool touching = false;
        if (predictive.size() > 0 && contains(predictive, m)) {
            for (int j = 0; j < points && !touching; ++j) touching = predictiveTouch(m->getContactPoint(j));
        } else {
            for (int j = 0; j < points && !touching; ++j)
                touching = m->getContactPoint(j).getDistance() <= kTouchSlop;
        }
        I.current.push_back({pairKey(static_cast<uint32_t>(a->getUserIndex2()),
                                     static_cast<uint32_t>(b->getUserIndex2())),
                             i, touching});
    }
    std::sort(I.current.begin(), I.current.end(), byKey);

    I.next.clear();
    size_t prev = 0;
    for (size_t g = 0; g < I.current.size();) {
        const uint64_t key = I.current[g].key;
        size_t end = g;
        bool touching = false;
        while (end < I.current.size() && I.current[end].key == key) touching |= I.current[end++].touching;
        while (prev < I.previous.size() && I.previous[prev] < key) ++prev;
        const bool was = prev < I.previous.size() && I.previous[prev] == key;
        if (was || touching) I.next.push_back(key);
        if (!was && touching) {
            const btPersistentManifold* first = I.dispatcher->getManifoldByIndexInternal(I.current[g].manifold);
            Entry* e0 = entryOf(first->getBody0()->getUserIndex());
            Entry* e1 = entryOf(first->getBody1()->getUserIndex());
            if (e0 && e1) {
                if (e1->order < e0->order) std::swap(e0, e1);
                Impl::Event ev{false, {}, I.contacts.size(), 0};
                for (size_t r = g; r < end; ++r) {
                    const btPersistentManifold* m = I.dispatcher->getManifoldByIndexInternal(I.current[r].manifold);
                    const bool asIs = m->getBody0()->getUserIndex() == e0->slot;
                    const bool ahead = predictive.size() > 0 && contains(predictive, m);
                    for (int j = 0; j < m->getNumContacts(); ++j) {
                        const btManifoldPoint& pt = m->getContactPoint(j);
                        ContactPoint cp;
                        if (ahead) {
                            // A sweep that the body never completed is no point of the contact.
                            if (!predictiveTouch(pt)) continue;
                            cp = predictiveContact(*m, pt);
                        } else {
                            cp.point = toGlm((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
                            cp.normal = toGlm(pt.m_normalWorldOnB);
                            cp.separation = pt.getDistance();
                        }
                        // Bullet's normal points from body 1 towards body 0.
                        if (!asIs) cp.normal = -cp.normal;
                        cp.thisCollider = colliderAt(*e0, asIs ? pt.m_index0 : pt.m_index1);
                        cp.otherCollider = colliderAt(*e1, asIs ? pt.m_index1 : pt.m_index0);
                        I.contacts.push_back(cp);
                    }
                }
                ev.contactsEnd = I.contacts.size();
                Entry* es[2] = {e0, e1};
                for (int s = 0; s < 2; ++s) {
                    Impl::Side& side = ev.side[s];
                    Entry& e = *es[s];
                    side.object = e.object;
                    side.objectHandle = e.objectHandle;
                    side.body = e.body;
                    side.bodyHandle = e.bodyHandle;
                    side.velocity = velocityOf(e);
                    Collider* c = nullptr;
                    if (ev.contactsEnd > ev.contactsBegin)
                        c = s == 0 ? I.contacts[ev.contactsBegin].thisCollider
                                   : I.contacts[ev.contactsBegin].otherCollider;
                    if (!c) c = colliderAt(e, -1);
                    side.collider = c;
                    if (c) side.colliderHandle = c->handle();
                }
                if (ev.side[0].collider && ev.side[1].collider) I.events.push_back(ev);
            }
        }
        g = end;
    }
    I.previous.swap(I.next);
}

void PhysicsWorld::collectTriggers() {
    Impl& I = *impl_;
    I.triggerCurrent.clear();
    btOverlappingPairCache* mainPairs = I.world->getPairCache();
    for (Entry* ghostEntry : I.live) {
        if (ghostEntry->kind != Kind::Trigger || !ghostEntry->inWorld) continue;
        auto* ghost = static_cast<btPairCachingGhostObject*>(ghostEntry->object3d.get());
        // A trigger carried by a body does not trigger on that body.
        Collider* trigger = colliderAt(*ghostEntry, -1);
        RigidBody* carrier = trigger ? trigger->attachedRigidBody() : nullptr;
        btBroadphasePairArray& pairs = ghost->getOverlappingPairCache()->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i) {
            btBroadphasePair& pair = pairs[i];
            btBroadphasePair* found = mainPairs->findPair(pair.m_pProxy0, pair.m_pProxy1);
            if (!found || !found->m_algorithm) continue;
            auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
            auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
            const btCollisionObject* other = o0 == ghost ? o1 : o0;
            Entry* otherEntry = entryOf(other->getUserIndex());
            if (!otherEntry || (carrier && otherEntry->body == carrier)) continue;
            I.manifolds.resize(0);
            found->m_algorithm->getAllContactManifolds(I.manifolds);
            bool touching = false, anyPoint = false;
            int child = -1;
            for (int m = 0; m < I.manifolds.size() && !touching; ++m) {
                const btPersistentManifold* mf = I.manifolds[m];
                const bool ghostIs0 = mf->getBody0() == ghost;
                anyPoint |= mf->getNumContacts() > 0;
                for (int j = 0; j < mf->getNumContacts(); ++j) {
                    const btManifoldPoint& pt = mf->getContactPoint(j);
                    if (pt.getDistance() > kTouchSlop) continue;
                    touching = true;
                    child = ghostIs0 ? pt.m_index1 : pt.m_index0;
                    break;
                }
            }
            if (!anyPoint) continue;  // out of the volume, though the bounding boxes overlap
            PairRecord rec{pairKey(ghostEntry->order, otherEntry->order), 0, touching};
            rec.a = ghostEntry->slot;
            rec.b = otherEntry->slot;
            rec.otherChild = child;
            I.triggerCurrent.push_back(rec);
        }
    }
    std::sort(I.triggerCurrent.begin(), I.triggerCurrent.end(),
              [](const PairRecord& x, const PairRecord& y) { return x.key < y.key; });

    I.triggerNext.clear();
    size_t prev = 0;
    for (size_t g = 0; g < I.triggerCurrent.size(); ++g) {
        const PairRecord& rec = I.triggerCurrent[g];
        if (g > 0 && I.triggerCurrent[g - 1].key == rec.key) continue;
        while (prev < I.triggerPrevious.size() && I.triggerPrevious[prev] < rec.key) ++prev;
        const bool was = prev < I.triggerPrevious.size() && I.triggerPrevious[prev] == rec.key;
        if (was || rec.touching) I.triggerNext.push_back(rec.key);
        if (was || !rec.touching) continue;
        Entry* ghostEntry = entryOf(rec.a);
        Entry* otherEntry = entryOf(rec.b);
        Collider* trigger = colliderAt(*ghostEntry, -1);
        Collider* otherCollider = colliderAt(*otherEntry, rec.otherChild);
        if (!trigger || !otherCollider) continue;
        Impl::Event ev{true, {}, 0, 0};
        auto fill = [&](Impl::Side& side, Entry& e, Collider* shown) {
            side.object = e.object;
            side.body = e.body;
            if (e.kind == Kind::Trigger) {
                // The trigger's side is heard by the body it moves with, if any.
                RigidBody* carrier = shown->attachedRigidBody();
                side.object = carrier ? &carrier->gameObject() : e.object;
                side.body = carrier;
            }
            side.objectHandle = side.object->handle();
            if (side.body) side.bodyHandle = side.body->handle();
            side.collider = shown;
            side.colliderHandle = shown->handle();
        };
        const bool ghostOlder = ghostEntry->order < otherEntry->order;
        fill(ev.side[ghostOlder ? 0 : 1], *ghostEntry, trigger);
        fill(ev.side[ghostOlder ? 1 : 0], *otherEntry, otherCollider);
        I.events.push_back(ev);
    }
    I.triggerPrevious.swap(I.triggerNext);
}

namespace {

// Calls `hook` on every component of `object` there was when the call began, each through the
// dispatcher, stopping when a handler deactivates the object.
template <class F>
void deliver(GameObject& object, const char* hook, F&& call) {
    const auto& components = object.components();
    const size_t n = components.size();
    for (size_t i = 0; i < n && i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!ObjectTable::instance().alive(c->handle())) continue;
        dispatch(c->className(), hook, [&] { call(*c); });
        if (!object.activeInHierarchy()) break;
    }
}

}  // namespace

void PhysicsWorld::raiseEvents() {
    Impl& I = *impl_;
    // Handlers may change anything, the physics world included, so everything an event needs was
    // copied out before the first call, and every pointer is checked against its handle.
    for (size_t k = 0; k < I.events.size(); ++k) {
        for (int s = 0; s < 2; ++s) {
            const Impl::Event& ev = I.events[k];
            const Impl::Side& me = ev.side[s];
            const Impl::Side& other = ev.side[1 - s];
            if (!alive(me.objectHandle) || !alive(other.objectHandle) || !alive(other.colliderHandle))
                continue;
            if (!me.object->activeInHierarchy()) continue;
            RigidBody* otherBody = other.body && alive(other.bodyHandle) ? other.body : nullptr;
            Collider& otherCollider = *other.collider;
            if (ev.trigger) {
                deliver(*me.object, "onTriggerEnter", [&](Component& c) { c.onTriggerEnter(otherCollider); });
                continue;
            }
            Collision collision{*other.object, otherCollider, otherBody, std::move(I.delivered),
                                other.velocity - me.velocity};
            collision.contacts.assign(I.contacts.begin() + static_cast<std::ptrdiff_t>(ev.contactsBegin),
                                      I.contacts.begin() + static_cast<std::ptrdiff_t>(ev.contactsEnd));
            if (s == 1) {
                for (ContactPoint& cp : collision.contacts) {
                    cp.normal = -cp.normal;
                    std::swap(cp.thisCollider, cp.otherCollider);
                }
            }
            deliver(*me.object, "onCollisionEnter", [&](Component& c) { c.onCollisionEnter(collision); });
            I.delivered = std::move(collision.contacts);
        }
    }
    I.events.clear();
}

// --- queries -------------------------------------------------------------------------------

namespace {

struct RaySpan {
    btVector3 from, to;
    float length;
    glm::vec3 dir;
};

std::optional<RaySpan> raySpan(glm::vec3 origin, glm::vec3 direction, float maxDistance) {
    const float len = glm::length(direction);
    if (!(len > 1e-12f) || !(maxDistance > 0)) return std::nullopt;
    RaySpan s;
    s.dir = direction / len;
    s.length = std::min(maxDistance, PhysicsWorld::kMaxQueryDistance);
    s.from = toBt(origin);
    s.to = toBt(origin + s.dir * s.length);
    return s;
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                LayerMask mask, bool hitTriggers) {
    flush();
    auto span = raySpan(origin, direction, maxDistance);
    if (!span) return std::nullopt;
    ClosestRay cb(span->from, span->to, mask.value(), hitTriggers);
    impl_->world->rayTest(span->from, span->to, cb);
    if (!cb.hasHit()) return std::nullopt;
    const Entry* e = entryOf(cb.m_collisionObject->getUserIndex());
    Collider* c = e ? colliderAt(*e, cb.child) : nullptr;
    if (!c) return std::nullopt;
    RaycastHit hit;
    hit.distance = cb.m_closestHitFraction * span->length;
    hit.point = origin + span->dir * hit.distance;
    hit.normal = glm::normalize(toGlm(cb.m_hitNormalWorld));
    if (glm::dot(hit.normal, span->dir) > 0) hit.normal = -hit.normal;
    hit.collider = c;
    hit.gameObject = &c->gameObject();
    hit.rigidbody = c->attachedRigidBody();
    return hit;
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Ray& ray, float maxDistance, LayerMask mask,
                                                bool hitTriggers) {
    return raycast(ray.origin, ray.direction, maxDistance, mask, hitTriggers);
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                 LayerMask mask, bool hitTriggers) {
    flush();
    std::vector<RaycastHit> out;
    auto span = raySpan(origin, direction, maxDistance);
    if (!span) return out;
    AllRay cb(mask.value(), hitTriggers);
    impl_->world->rayTest(span->from, span->to, cb);
    for (const AllRay::Hit& h : cb.hits) {
        const Entry* e = entryOf(h.object->getUserIndex());
        Collider* c = e ? colliderAt(*e, h.child) : nullptr;
        if (!c) continue;
        const float distance = h.fraction * span->length;
        // A mesh is hit once per triangle crossed: keep each collider's nearest hit.
        auto same = std::find_if(out.begin(), out.end(), [&](const RaycastHit& r) { return r.collider == c; });
        if (same != out.end() && same->distance <= distance) continue;
        RaycastHit hit;
        hit.distance = distance;
        hit.point = origin + span->dir * distance;
        hit.normal = glm::normalize(toGlm(h.normal));
        if (glm::dot(hit.normal, span->dir) > 0) hit.normal = -hit.normal;
        hit.collider = c;
        hit.gameObject = &c->gameObject();
        hit.rigidbody = c->attachedRigidBody();
        if (same != out.end())
            *same = hit;
        else
            out.push_back(hit);
    }
    return out;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                                 bool hitTriggers) {
    return raycastAll(ray.origin, ray.direction, maxDistance, mask, hitTriggers);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(glm::vec3 center, float radius, LayerMask mask,
                                                   bool hitTriggers) {
    flush();
    std::vector<Collider*> out;
    if (!(radius > 0)) return out;
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    SphereOverlap cb(&probe, mask.value(), hitTriggers);
    impl_->world->contactTest(&probe, cb);
    for (const SphereOverlap::Hit& h : cb.hits) {
        const Entry* e = entryOf(h.object->getUserIndex());
        Collider* c = e ? colliderAt(*e, h.child) : nullptr;
        if (c && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    }
    return out;
}

}  // namespace rm
