// The pairs that started touching in a step, with every contact point of each pair.
#include "engine/physics/physics_world.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/physics/rigid_body.h"

namespace rm {

using namespace physics_detail;
using Kind = PhysicsWorld::Entry::Kind;

namespace {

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

}  // namespace rm
