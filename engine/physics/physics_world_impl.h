#pragma once
// The physics world's own state and the helpers its sources share (not for game code): the
// simulation objects, the entry slots, pair state between steps and the events of a step.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_internal.h"

namespace rm {

namespace physics_detail {

// A pair counts as touching from this separation down. Bullet keeps manifold points up to its
// breaking distance (2 cm); a pair that touched stays in contact while any point remains, so
// resting bodies that hover around zero separation do not flicker out and back in.
inline constexpr btScalar kTouchSlop = 0.005f;

/// True for a trigger volume's ghost object.
inline bool isGhost(const btCollisionObject* o) {
    return o->getInternalType() == btCollisionObject::CO_GHOST_OBJECT;
}

// Bullet marks every massless body static, kinematic ones included.
inline bool isFixed(const btCollisionObject* o) { return o->isStaticObject() && !o->isKinematicObject(); }

/// True while the owner of the handle exists in the running engine.
inline bool alive(Handle h) { return ObjectTable::isAlive(h); }

/// The layer, or 0 for an index outside 0..31.
inline int validLayer(int layer) { return layer >= 0 && layer < Layers::kCount ? layer : 0; }

/// One key for an unordered pair of creation orders, the older in the high half.
inline uint64_t pairKey(uint32_t a, uint32_t b) {
    return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a;
}

/// The simulation pose of a shape whose origin sits `offset` from its object's (object axes).
inline btTransform poseOf(glm::vec3 p, glm::quat q, glm::vec3 offset) {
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

// Exposes the contacts the world makes for fast bodies. Before its narrowphase, each step sweeps
// every continuous-collision body along its motion and turns the first hit into a predictive
// contact for the solver; those live until the next step begins. A glancing shot is deflected by
// one and slides clear within the same step, so it is the only trace that the pair ever touched.
struct SimWorld final : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    const btAlignedObjectArray<btPersistentManifold*>& predictive() const { return m_predictiveManifolds; }
};

/// A pair seen in this step: its key, and where to find its manifold or its entries.
struct PairRecord {
    uint64_t key;
    int manifold;     ///< contacts: index in the dispatcher; triggers: unused
    bool touching;
    int a = -1, b = -1;  ///< triggers: ghost entry, other entry
    int otherChild = -1;
};

/// Orders pair records by key, then by manifold index.
inline bool byKey(const PairRecord& x, const PairRecord& y) {
    return x.key != y.key ? x.key < y.key : x.manifold < y.manifold;
}

}  // namespace physics_detail

/// Everything the world holds besides its public settings.
struct PhysicsWorld::Impl {
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<physics_detail::SimWorld> world;
    std::unique_ptr<btGhostPairCallback> ghostPairs;
    std::unique_ptr<btEmptyShape> emptyShape;
    physics_detail::LayerFilter filter;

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
    std::vector<physics_detail::PairRecord> current;
    std::vector<uint64_t> previous, next;
    std::vector<physics_detail::PairRecord> triggerCurrent;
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

}  // namespace rm
