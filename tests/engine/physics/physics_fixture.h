#pragma once
// Physics test context: a headless engine with the physics world installed, helpers to make a
// floor and bodies, and a recording listener that logs "object.enter(other)" for contacts and
// "object.trigger(other)" for trigger entries, in the order the events arrive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/engine_fixture.h"

namespace rm::test {

class Recorder : public Component {
public:
    explicit Recorder(std::vector<std::string>& log) : log_(log) {}
    void onCollisionEnter(const Collision& c) override {
        log_.push_back(gameObject().name() + ".enter(" + c.gameObject.name() + ")");
        contacts = c.contacts;
        otherCollider = &c.collider;
        otherBody = c.rigidbody;
        relativeVelocity = c.relativeVelocity;
        otherTag = c.tag();
    }
    void onTriggerEnter(Collider& other) override {
        log_.push_back(gameObject().name() + ".trigger(" + other.gameObject().name() + ")");
    }

    std::vector<ContactPoint> contacts;  ///< of the latest contact
    Collider* otherCollider = nullptr;
    RigidBody* otherBody = nullptr;
    glm::vec3 relativeVelocity{0.0f};
    std::string otherTag;

private:
    std::vector<std::string>& log_;
};

enum class Motion { Static, Dynamic, Kinematic };

class PhysicsTest : public EngineFixture {
protected:
    PhysicsTest() : physics(PhysicsWorld::install(engine())) {}

    /// A 40 x 1 x 40 static box whose top face is at `top`.
    GameObject& floor(float top = 0.0f, const std::string& name = "floor") {
        GameObject& o = world().createObject(name);
        o.transform().setPosition({0, top - 0.5f, 0});
        o.addComponent<BoxCollider>(glm::vec3(40, 1, 40));
        o.addComponent<Recorder>(events);
        return o;
    }
    /// A box with a recorder; a rigid body unless static.
    GameObject& box(const std::string& name, glm::vec3 position, Motion motion = Motion::Dynamic,
                    glm::vec3 size = glm::vec3(1.0f)) {
        GameObject& o = world().createObject(name);
        o.transform().setPosition(position);
        o.addComponent<BoxCollider>(size);
        if (motion != Motion::Static) o.addComponent<RigidBody>().setKinematic(motion == Motion::Kinematic);
        o.addComponent<Recorder>(events);
        return o;
    }
    /// A dynamic sphere with a recorder.
    GameObject& ball(const std::string& name, glm::vec3 position, float radius = 0.25f) {
        GameObject& o = world().createObject(name);
        o.transform().setPosition(position);
        o.addComponent<SphereCollider>(radius);
        o.addComponent<RigidBody>();
        o.addComponent<Recorder>(events);
        return o;
    }
    /// Runs `steps` frames; at the fixed 0.02 s dt each is one physics step.
    void simulate(int steps) { frames(steps); }

    static RigidBody& body(GameObject& o) { return o.requireComponent<RigidBody>(); }
    static Recorder& recorder(GameObject& o) { return o.requireComponent<Recorder>(); }

    std::vector<std::string> events;
    PhysicsWorld& physics;
};

}  // namespace rm::test
