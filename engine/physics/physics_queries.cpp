// Ray casts and sphere overlaps against the simulation, filtered by layer mask.
#include "engine/physics/physics_world.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/physics/rigid_body.h"

namespace rm {

using namespace physics_detail;
using Kind = PhysicsWorld::Entry::Kind;

namespace {

// Queries test the object's layer bit against the caller's mask only: a layer that collides with
// nothing can still be hit by a ray.
bool queryAccepts(const btBroadphaseProxy* proxy, uint32_t mask, bool hitTriggers) {
    // The group is the layer bit given in addToWorld, stored as a signed int, so it is cast back
    // before the test against the mask.
    if (!(static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask)) return false;
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return hitTriggers || !isGhost(o);
}

// Keeps the nearest hit and, beside it, the part of the object that was hit, which colliderAt
// turns into a collider.
struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
    ClosestRay(const btVector3& from, const btVector3& to, uint32_t mask, bool triggers)
        : ClosestRayResultCallback(from, to), mask(mask), triggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return queryAccepts(proxy, mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        // For a compound, Bullet puts the child index in m_triangleIndex when the child has no
        // shape info of its own; -1 stands for a hit without part information. Bullet reports only
        // hits no farther than the nearest so far, so the last value written belongs to the final
        // hit.
        child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
    uint32_t mask;
    bool triggers;
    int child = -1;
};

// Collects hits in the order Bullet reports them, which need not be by distance.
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
        // A local normal needs only the object's rotation to become a world normal.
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

// Collects what touches the probe sphere. An object can appear once per contact point, so
// overlapSphere removes the repeats.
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
        // Bullet can also report pairs that are merely close; a positive distance means there is
        // still a gap.
        if (cp.getDistance() > 0) return 0;
        // The probe can be on either side of the pair, so the other object is picked together with
        // the index from its own side.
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


struct RaySpan {
    btVector3 from, to;
    float length;
    glm::vec3 dir;
};

// Turns a ray into the two end points Bullet wants. The direction's length does not affect the
// reach: direction (0,0,2) with a span of 10 gives dir (0,0,1), and a hit at fraction 0.25 then
// lies at distance 2.5.
std::optional<RaySpan> raySpan(glm::vec3 origin, glm::vec3 direction, float maxDistance) {
    const float len = glm::length(direction);
    // Written as negated comparisons so that NaN is refused too. An infinite maxDistance passes
    // and is cut to kMaxQueryDistance below.
    if (!(len > 1e-12f) || !(maxDistance > 0)) return std::nullopt;
    RaySpan s;
    s.dir = direction / len;
    s.length = std::min(maxDistance, PhysicsWorld::kMaxQueryDistance);
    s.from = toBt(origin);
    s.to = toBt(origin + s.dir * s.length);
    return s;
}


}  // namespace

// Builds queued changes first, so the ray meets the current colliders. A hit that cannot be traced
// back to a collider counts as no hit.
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
    // A surface hit from behind can report a normal that points along the ray; it is flipped to
    // face the ray's origin.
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

// Returns one hit per collider, in the order the colliders were first reported and not sorted by
// distance. A ray refused by raySpan gives an empty list.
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
        // If a mesh reports triangles at distances 4, 2 and 3, the first is stored, the second
        // replaces it in place and the third is dropped.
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

// Tests a temporary sphere that is never added to the world. A radius that is zero, negative or
// NaN gives an empty list.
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
        // One collider can be hit at several contact points or triangles, but is listed once.
        if (c && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    }
    return out;
}

}  // namespace rm
