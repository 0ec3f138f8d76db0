/*
 * Keeps a body's settings in plain fields and copies them onto its Bullet object whenever one
 * exists. Most setters store a value and call applyMaterial, which reapplies the whole group,
 * while a kinematic switch queues a rebuild in the world. Velocities wait in fields until there is
 * a Bullet object to hold them. Pushes first flush pending builds, so they act on real mass and
 * inertia. Moves only write the transform, which the world reads at its next step.
 */
#include "engine/physics/rigid_body.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"

namespace rm {

using physics_detail::toBt;
using physics_detail::toGlm;

namespace {

// Bullet treats zero mass as immovable, so zero and negative masses are raised to this floor.
constexpr float kMinMass = 1e-4f;

// Drag d means dv/dt = -d v, taken per fixed step as v / (1 + d dt); Bullet's damping b scales
// velocity by (1 - b)^dt, so b = 1 - (1 + d dt)^(-1/dt). This keeps drags above 1 meaningful.
float dampingOf(float drag) {
    if (!(drag > 0)) return 0;
    const double dt = Time::kFixedStep;
    // With a step of 0.02 s, drag 1 gives 1 - 1.02^-50, about 0.628; Bullet then scales velocity
    // by 0.372^0.02, which is 1 / 1.02 per step.
    return static_cast<float>(1.0 - std::pow(1.0 + drag * dt, -1.0 / dt));
}

}  // namespace

RigidBody::RigidBody() : order_(ObjectTable::current().nextOrder()) {}

RigidBody::~RigidBody() {
    if (world_) world_->removeBody(*this);
}

// Looked up by entry index on each call; nullptr means no world or no entry, and callers must
// handle both.
btRigidBody* RigidBody::bullet() const {
    if (!world_) return nullptr;
    auto* e = world_->entryOf(entry_);
    return e ? e->rigid() : nullptr;
}

void RigidBody::onEnable() {
    if (world_) return;
    // Without a world this does nothing; PhysicsWorld::install takes in bodies that are already
    // enabled.
    if (PhysicsWorld* w = engine().findService<PhysicsWorld>()) w->addBody(*this);
}

void RigidBody::onDisable() {
    if (world_) world_->removeBody(*this);
}

void RigidBody::settingsChanged() {
    if (world_) world_->queueBody(*this);
}

void RigidBody::setMass(float mass) {
    mass = std::max(mass, kMinMass);
    if (mass == mass_) return;
    mass_ = mass;
    btRigidBody* rb = bullet();
    // A kinematic body is massless to Bullet, so only the field changes.
    if (!rb || kinematic_) return;
    btVector3 inertia(0, 0, 0);
    // Bullet's empty shape has no inertia to compute and asserts if asked, so inertia stays zero.
    if (rb->getCollisionShape()->getShapeType() != EMPTY_SHAPE_PROXYTYPE)
        rb->getCollisionShape()->calculateLocalInertia(mass_, inertia);
    rb->setMassProps(mass_, inertia);
    // setMassProps changes only the local inertia; the world-space tensor would stay stale without
    // this.
    rb->updateInertiaTensor();
    applyMaterial();  // gravity is stored as a force, so it follows the mass
}

void RigidBody::setKinematic(bool kinematic) {
    if (kinematic == kinematic_) return;
    kinematic_ = kinematic;
    if (btRigidBody* rb = bullet()) {
        // Released from its transform, the body starts at rest where it is.
        rb->setLinearVelocity(btVector3(0, 0, 0));
        rb->setAngularVelocity(btVector3(0, 0, 0));
    }
    // The Bullet object keeps its old kind until the next flush, but the setters here already go
    // by kinematic_.
    settingsChanged();
}

void RigidBody::setUseGravity(bool use) {
    if (use == useGravity_) return;
    useGravity_ = use;
    applyMaterial();
}

void RigidBody::setDrag(float drag) {
    drag_ = std::max(drag, 0.0f);
    applyMaterial();
}

void RigidBody::setAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.0f);
    applyMaterial();
}

void RigidBody::setRotationLocks(glm::bvec3 locks) {
    locks_ = locks;
    applyMaterial();
}

void RigidBody::setContinuousCollision(bool on) {
    ccd_ = on;
    applyMaterial();
}

void RigidBody::setContactResponse(bool on) {
    contactResponse_ = on;
    applyMaterial();
}

void RigidBody::applyMaterial() {
    btRigidBody* rb = bullet();
    if (!rb) return;
    const int flags = rb->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    rb->setCollisionFlags(contactResponse_ ? flags : flags | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    rb->setDamping(dampingOf(drag_), dampingOf(angularDrag_));
    rb->setAngularFactor(btVector3(locks_.x ? 0.0f : 1.0f, locks_.y ? 0.0f : 1.0f, locks_.z ? 0.0f : 1.0f));
    if (useGravity_) {
        rb->setFlags(rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb->setGravity(toBt(world_->gravity()));
    } else {
        // Zero gravity alone would not last: Bullet gives world gravity to unflagged dynamic
        // bodies when they are added, and a layer change adds them again.
        rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb->setGravity(btVector3(0, 0, 0));
    }
    float radius = 0;
    const btCollisionShape* shape = rb->getCollisionShape();
    if (ccd_ && shape->getShapeType() != EMPTY_SHAPE_PROXYTYPE) {
        btVector3 lo, hi;
        // Measured under the identity transform, so the body's current rotation does not affect
        // the radius.
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 extent = hi - lo;
        // A sphere just inside the body's narrowest width: it cannot snag on what the body
        // itself would not touch, and it is swept whenever a step moves the body further than it.
        radius = 0.45f * std::min({extent.x(), extent.y(), extent.z()});
    }
    // Zero turns sweeping off. A narrowest extent of 0.2 gives 0.09, so a 0.02 s step sweeps the
    // body above 4.5 units per second.
    rb->setCcdMotionThreshold(radius);
    rb->setCcdSweptSphereRadius(radius);
}

glm::vec3 RigidBody::velocity() const {
    if (btRigidBody* rb = bullet()) return toGlm(rb->getLinearVelocity());
    return velocity_;
}

void RigidBody::setVelocity(glm::vec3 velocity) {
    btRigidBody* rb = bullet();
    if (!rb) {
        velocity_ = velocity;
        return;
    }
    // The step derives a kinematic body's velocity from its transform's motion, so a value set
    // here is dropped.
    if (kinematic_) return;
    rb->setLinearVelocity(toBt(velocity));
    // Bullet does not integrate sleeping bodies, so the new velocity would have no effect without
    // waking it.
    rb->activate(true);
}

// Degrees per second here and in angularVelocity_, radians in Bullet; the conversion happens only
// when a Bullet object is involved.
glm::vec3 RigidBody::angularVelocity() const {
    if (btRigidBody* rb = bullet()) return glm::degrees(toGlm(rb->getAngularVelocity()));
    return angularVelocity_;
}

void RigidBody::setAngularVelocity(glm::vec3 degreesPerSecond) {
    btRigidBody* rb = bullet();
    if (!rb) {
        angularVelocity_ = degreesPerSecond;
        return;
    }
    if (kinematic_) return;
    rb->setAngularVelocity(toBt(glm::radians(degreesPerSecond)));
    rb->activate(true);
}

btRigidBody* RigidBody::builtBullet() {
    // A body made this frame has no shape, mass or inertia yet; pushes need them now.
    if (queued_ && world_) world_->flush();
    return bullet();
}

void RigidBody::addForce(glm::vec3 force, ForceMode mode) {
    btRigidBody* rb = builtBullet();
    if (!rb || kinematic_) return;
    rb->activate(true);
    switch (mode) {
        case ForceMode::Force: rb->applyCentralForce(toBt(force)); break;
        // Bullet divides force by mass, so multiplying first cancels it: mass 2 and acceleration 3
        // apply force 6, giving 3 again.
        case ForceMode::Acceleration: rb->applyCentralForce(toBt(force * mass_)); break;
        case ForceMode::Impulse: rb->applyCentralImpulse(toBt(force)); break;
        case ForceMode::VelocityChange:
            // Setting velocity directly bypasses the linear factor, so it is applied by hand.
            rb->setLinearVelocity(rb->getLinearVelocity() + toBt(force) * rb->getLinearFactor());
            break;
    }
}

void RigidBody::addTorque(glm::vec3 torque, ForceMode mode) {
    btRigidBody* rb = builtBullet();
    if (!rb || kinematic_) return;
    rb->activate(true);
    // Bullet applies the rotation locks itself for torques and torque impulses, but not in
    // setAngularVelocity, so the other two modes need this factor.
    const btVector3 factor = rb->getAngularFactor();
    switch (mode) {
        case ForceMode::Force: rb->applyTorque(toBt(torque)); break;
        case ForceMode::Impulse: rb->applyTorqueImpulse(toBt(torque)); break;
        case ForceMode::Acceleration:
            // Integrated by hand: the step would turn it into the same velocity change.
            rb->setAngularVelocity(rb->getAngularVelocity() +
                                   toBt(glm::radians(torque)) * static_cast<btScalar>(Time::kFixedStep) * factor);
            break;
        case ForceMode::VelocityChange:
            // Takes degrees per second and ignores inertia, so 90 adds about 1.57 rad/s on an
            // unlocked axis whatever the body's shape.
            rb->setAngularVelocity(rb->getAngularVelocity() + toBt(glm::radians(torque)) * factor);
            break;
    }
}

// Takes effect at the next step: a kinematic body gains velocity from the move and pushes others,
// while a dynamic one is teleported with its velocity kept.
void RigidBody::movePosition(glm::vec3 position) { transform().setPosition(position); }

void RigidBody::moveRotation(glm::quat rotation) { transform().setRotation(rotation); }

}  // namespace rm
