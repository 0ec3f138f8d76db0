// Delivering a step's contact and trigger events to the components of both sides.
#include "engine/physics/physics_world.h"

#include "engine/core/component.h"
#include "engine/core/dispatch.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/physics/rigid_body.h"

namespace rm {

using namespace physics_detail;
using Kind = PhysicsWorld::Entry::Kind;

namespace {

// Calls `hook` on every component of `object` there was when the call began, each through the
// dispatcher, stopping when a handler deactivates the object.
template <class F>
void deliver(GameObject& object, const char* hook, F&& call) {
    const auto& components = object.components();
    const size_t n = components.size();
    for (size_t i = 0; i < n && i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!alive(c->handle())) continue;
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

}  // namespace rm
