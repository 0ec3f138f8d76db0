// Fast bodies with continuous collision: a hit that the sweep resolves inside one step is a contact
// even when the bodies have slid apart again by the end of that step.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "tests/engine/physics/physics_fixture.h"

namespace rm::test {
namespace {

using Log = std::vector<std::string>;

struct GlanceCase {
    float offset;  // of the shot's line from the target's centre, sideways
    float speed;
    float radius;  // of the shot
    bool dynamicTarget;
};

std::string glanceName(const GlanceCase& c) {
    auto fmt = [](float v) { return std::to_string(static_cast<int>(std::lround(v * 100))); };
    return "off" + fmt(c.offset) + "_v" + std::to_string(static_cast<int>(c.speed)) + "_r" + fmt(c.radius) +
           (c.dynamicTarget ? "_dynamic" : "_kinematic");
}

void PrintTo(const GlanceCase& c, std::ostream* os) { *os << glanceName(c); }

class PhysicsGlancingShot : public PhysicsTest, public ::testing::WithParamInterface<GlanceCase> {};

// The shot starts 6 units before the target's centre plane; whatever its speed it arrives within
// a few steps, and at every offset here its line passes inside the target.
TEST_P(PhysicsGlancingShot, RaisesOneEnterWithItsPoints) {
    const GlanceCase& c = GetParam();
    GameObject& target = world().createObject("target");
    target.addComponent<SphereCollider>(1.0f);
    RigidBody& rb = target.addComponent<RigidBody>();
    rb.setUseGravity(false);
    rb.setKinematic(!c.dynamicTarget);
    target.addComponent<Recorder>(events);

    GameObject& shot = ball("shot", {-6, c.offset, 0}, c.radius);
    body(shot).setUseGravity(false);
    body(shot).setMass(0.3f);
    body(shot).setContinuousCollision(true);
    body(shot).setVelocity({c.speed, 0, 0});
    // Points are found where the bodies stood when the step began, before the target is knocked away.
    glm::vec3 centre{0.0f};
    for (int i = 0; i < 40 && events.empty(); ++i) {
        centre = target.transform().position();
        simulate(1);
    }

    ASSERT_EQ(events, (Log{"target.enter(shot)", "shot.enter(target)"}));
    const auto& seen = recorder(shot).contacts;
    ASSERT_FALSE(seen.empty());
    for (const ContactPoint& p : seen) {
        EXPECT_EQ(p.thisCollider, shot.getComponent<Collider>());
        EXPECT_EQ(p.otherCollider, target.getComponent<Collider>());
        EXPECT_NEAR(glm::length(p.normal), 1.0f, 1e-3f);
        EXPECT_LE(p.separation, 0.005f);
    }
    // The first point lies on the target's surface, where the line met it, facing the shot.
    const ContactPoint& p = seen.front();
    EXPECT_NEAR(glm::length(p.point - centre), 1.0f, 0.05f + c.radius);
    EXPECT_LT(p.normal.x, 0.0f);
    EXPECT_GT(glm::dot(p.normal, glm::normalize(p.point - centre)), 0.9f);
    EXPECT_EQ(recorder(target).contacts.size(), seen.size());
    simulate(30);
    EXPECT_EQ(events.size(), 2u) << "one hit, one enter";
}

std::vector<GlanceCase> glanceCases() {
    std::vector<GlanceCase> out;
    for (bool dynamic : {false, true})
        for (float offset : {0.0f, 0.3f, 0.6f, 0.9f})
            for (float speed : {40.0f, 60.0f, 300.0f}) out.push_back({offset, speed, 0.12f, dynamic});
    out.push_back({0.9f, 150.0f, 0.2f, false});
    out.push_back({0.6f, 60.0f, 0.1f, true});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsGlancingShot, ::testing::ValuesIn(glanceCases()),
                         [](const auto& info) { return glanceName(info.param); });

TEST_F(PhysicsTest, FastShotThatPassesCloseByRaisesNothing) {
    GameObject& target = world().createObject("target");
    target.addComponent<SphereCollider>(1.0f);
    target.addComponent<RigidBody>().setKinematic(true);
    target.addComponent<Recorder>(events);
    // 2 cm and 18 cm clear of the surface: inside the first, Bullet keeps a manifold point.
    // One above the target, one below, so that they stay clear of each other too.
    const float offsets[] = {1.14f, -1.3f};
    std::vector<GameObject*> shots;
    for (float offset : offsets) {
        GameObject& shot = ball(offset > 0 ? "above" : "below", {-6, offset, 0}, 0.12f);
        body(shot).setUseGravity(false);
        body(shot).setContinuousCollision(true);
        body(shot).setVelocity({60, 0, 0});
        shots.push_back(&shot);
    }
    simulate(40);
    EXPECT_TRUE(events.empty());
    // Both went by: far beyond the target, on their line and at their speed, untouched.
    for (size_t i = 0; i < shots.size(); ++i) {
        SCOPED_TRACE(shots[i]->name());
        const glm::vec3 at = shots[i]->transform().position();
        EXPECT_GT(at.x, 20.0f) << "the shot is past the target";
        EXPECT_NEAR(at.y, offsets[i], 1e-3f);
        EXPECT_NEAR(at.z, 0.0f, 1e-3f);
        const glm::vec3 v = body(*shots[i]).velocity();
        EXPECT_NEAR(v.x, 60.0f, 1e-3f);
        EXPECT_NEAR(glm::length(glm::vec2(v.y, v.z)), 0.0f, 1e-3f) << "not deflected";
    }
}

// An eagle as the game builds it: a kinematic body whose sphere rides above its origin (so the
// body's shape is a compound), flying at the player's light shot, which meets it off-centre.
TEST_F(PhysicsTest, LightShotGrazingAnEagleIsHeardByBoth) {
    GameObject& eagle = world().createObject("eagle");
    eagle.transform().setPosition({0, 0, 0});
    RigidBody& rb = eagle.addComponent<RigidBody>();
    rb.setMass(4);
    rb.setKinematic(true);
    rb.setUseGravity(false);
    eagle.addComponent<SphereCollider>(1.3f, glm::vec3(0, 1.6f, 0));
    eagle.addComponent<Recorder>(events);

    GameObject& shot = world().createObject("shot");
    shot.setTag("PlayerBullet");
    shot.transform().setPosition({-8, 1.6f + 0.9f, 0.3f});  // 0.95 off the sphere's centre
    RigidBody& sb = shot.addComponent<RigidBody>();
    sb.setMass(0.3f);
    sb.setUseGravity(false);
    sb.setContinuousCollision(true);
    shot.addComponent<SphereCollider>(0.12f);
    shot.addComponent<Recorder>(events);
    sb.setVelocity({60, 0, 0});
    for (int i = 0; i < 20; ++i) {  // 5 units/s, moved by its transform as its patrol does
        eagle.transform().translate({-0.1f, 0, 0});
        simulate(1);
    }

    EXPECT_EQ(events, (Log{"eagle.enter(shot)", "shot.enter(eagle)"}));
    EXPECT_EQ(recorder(eagle).otherTag, "PlayerBullet");
    ASSERT_FALSE(recorder(eagle).contacts.empty());
    EXPECT_EQ(recorder(eagle).contacts.front().thisCollider, eagle.getComponent<Collider>());
    EXPECT_GT(recorder(eagle).relativeVelocity.x, 60.0f);
}

}  // namespace
}  // namespace rm::test
