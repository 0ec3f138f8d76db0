/*
 * Ties a collider's life to the physics world: enabling registers it, disabling or destruction
 * removes it, and edits only queue a rebuild. Each of these steps tests world_, which is null
 * while unregistered, so an edit made then is just stored.
 */
#include "engine/physics/collider.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace rm {

Collider::Collider() : order_(ObjectTable::current().nextOrder()) {}

Collider::~Collider() {
    if (world_) world_->removeCollider(*this);
}

void Collider::setTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    shapeChanged();
}

void Collider::setCenter(glm::vec3 center) {
    if (center_ == center) return;
    center_ = center;
    shapeChanged();
}

void Collider::shapeChanged() {
    if (world_) world_->queueCollider(*this);
}

RigidBody* Collider::attachedRigidBody() const {
    // Climbs from the collider's own object, so the nearest enabled body wins and a disabled one
    // is passed over.
    for (const Transform* t = &transform(); t; t = t->parent())
        for (auto& c : t->gameObject().components())
            if (auto* b = dynamic_cast<RigidBody*>(c.get()); b && b->isActiveAndEnabled()) return b;
    return nullptr;
}

void Collider::onEnable() {
    if (world_) return;
    if (PhysicsWorld* w = engine().findService<PhysicsWorld>()) w->addCollider(*this);
}

void Collider::onDisable() {
    if (world_) world_->removeCollider(*this);
}

}  // namespace rm
