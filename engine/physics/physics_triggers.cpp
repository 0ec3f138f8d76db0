// The bodies that entered a trigger volume in a step, read from its ghost object.
#include "engine/physics/physics_world.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/physics/rigid_body.h"

namespace rm {

using namespace physics_detail;
using Kind = PhysicsWorld::Entry::Kind;

// Builds a record for each ghost and other object with contact points between them, sorts the
// records by key, then walks them beside the last step's sorted keys to tell new entries from
// pairs already inside. It has to run after stepSimulation, which produces the contact points read
// here. Events are appended, so those already in I.events stay ahead.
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
            // The ghost's own cache lists bounding box overlaps only; the collision algorithm, and
            // with it the contact points, hangs on the same pair in the world's main cache.
            // Without it there are no manifolds to read.
            btBroadphasePair* found = mainPairs->findPair(pair.m_pProxy0, pair.m_pProxy1);
            if (!found || !found->m_algorithm) continue;
            auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
            auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
            const btCollisionObject* other = o0 == ghost ? o1 : o0;
            Entry* otherEntry = entryOf(other->getUserIndex());
            if (!otherEntry || (carrier && otherEntry->body == carrier)) continue;
            // getAllContactManifolds appends, so the shared array is emptied first, or the
            // previous pair's manifolds would be counted again.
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
                    // The index comes from the other object's side of the manifold; colliderAt
                    // uses it to pick the part of a compound that was touched.
                    child = ghostIs0 ? pt.m_index1 : pt.m_index0;
                    break;
                }
            }
            if (!anyPoint) continue;  // out of the volume, though the bounding boxes overlap
            // The key orders the two by age and so loses which one is the ghost; a and b keep
            // that.
            PairRecord rec{pairKey(ghostEntry->order, otherEntry->order), 0, touching};
            rec.a = ghostEntry->slot;
            rec.b = otherEntry->slot;
            rec.otherChild = child;
            I.triggerCurrent.push_back(rec);
        }
    }
    // The walk below needs ascending keys, and the order of the trigger events follows from this
    // sort too.
    std::sort(I.triggerCurrent.begin(), I.triggerCurrent.end(),
              [](const PairRecord& x, const PairRecord& y) { return x.key < y.key; });

    I.triggerNext.clear();
    size_t prev = 0;
    for (size_t g = 0; g < I.triggerCurrent.size(); ++g) {
        const PairRecord& rec = I.triggerCurrent[g];
        if (g > 0 && I.triggerCurrent[g - 1].key == rec.key) continue;
        while (prev < I.triggerPrevious.size() && I.triggerPrevious[prev] < rec.key) ++prev;
        const bool was = prev < I.triggerPrevious.size() && I.triggerPrevious[prev] == rec.key;
        // Entering takes a touching point, staying in takes any point at all. A gap of 0.004
        // enters and raises an event; 0.01 on the next step keeps the key silently; a step with no
        // points drops it, so the next touch is an entry again.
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
            // Read only now, since a carrier may have replaced the object above.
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
    // This step's keys become the ones to compare with next time; swapping lets both buffers keep
    // their storage.
    I.triggerPrevious.swap(I.triggerNext);
}

}  // namespace rm
