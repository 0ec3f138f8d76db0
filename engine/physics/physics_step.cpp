// One physics step: transforms in, the simulation, poses back out, then the events.
#include "engine/physics/physics_world.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/physics/rigid_body.h"

namespace rm {

using namespace physics_detail;
using Kind = PhysicsWorld::Entry::Kind;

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

}  // namespace rm
