// The fight in the real level: eagles that arrive together all hurt a still player from places of
// their own, a killed eagle comes to rest on the road, a biting shark never lifts the car, and the
// monster walks on the ground.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/synth.h"
#include "engine/math/space.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "game/enemies/enemy_robot_script.h"
#include "game/enemies/health_bar_view.h"
#include "game/enemies/simple_shark_enemy_script.h"
#include "game/level/hurdle_detection.h"
#include "game/player/robot_transformation.h"
#include "tests/support/game_fixture.h"

namespace rm::test {
namespace {

class Combat : public GameFixture {
protected:
    void SetUp() override { startLevelPastOpening(1, 1); }
    GameObject& player() { return *world().findWithTag("Player"); }
    /// A point `ahead` units in front of the player's form at its own height, `side` to its right.
    glm::vec3 before(float ahead, float side = 0) {
        const Transform& t = player().transform();
        return t.position() + t.forward() * ahead + t.right() * side;
    }
};

TEST_F(Combat, TwoEaglesAtOneSpotBothHurtAStillPlayerFromPlacesApartAndClearOfTheLens) {
    object("Shark1_1").setActive(false);
    GameObject& first = object("Eagle1_1");
    GameObject& second = object("Eagle1_2");
    first.transform().setPosition(before(25));
    second.transform().setPosition(before(25));
    HurdleDetection::health = 100;
    audio().clearRecords();
    seconds(12);
    // Every shot that reaches the player is a hard contact with its crash sound (the damage latch
    // lets at most about one a second cost health). One eagle fires once a second; two, twice.
    int crashes = 0;
    for (const std::string& clip : audio().playedClips()) crashes += clip == synthCrash()->name();
    EXPECT_GT(crashes, 14) << "both eagles' shots reach the player";
    EXPECT_LE(HurdleDetection::health, 84) << "and they hurt it";

    const glm::vec3 eye = Camera::main(world())->transform().position();
    const glm::vec3 at = player().transform().position();
    for (GameObject* eagle : {&first, &second}) {
        const glm::vec3 p = eagle->transform().position();
        EXPECT_GT(glm::distance(p, eye), 4.0f) << eagle->name() << " keeps off the lens";
        // Off the line of sight from the lens to the player.
        const glm::vec3 sight = at - eye;
        const float along = std::clamp(glm::dot(p - eye, sight) / glm::dot(sight, sight), 0.0f, 1.0f);
        EXPECT_GT(glm::distance(p, eye + sight * along), 2.0f) << eagle->name();
    }
    EXPECT_GT(glm::distance(first.transform().position(), second.transform().position()), 2.5f)
        << "the two spread apart";
}

TEST_F(Combat, AKilledEagleFallsAndRestsOnTheRoadWithoutItsBar) {
    GameObject& eagle = object("Eagle1_1");
    auto& script = eagle.requireComponent<EnemyRobotScript>();
    object("Shark1_1").setActive(false);
    object("Eagle1_2").setActive(false);
    // Over the road the level starts on, well above it.
    const glm::vec3 over = before(12) + glm::vec3(0, 6, 0);
    eagle.transform().setPosition(over);
    script.speed = 0;
    frames(1);
    script.roboHealthbar->setFillAmount(0);
    seconds(1.8);
    ASSERT_TRUE(script.isDead);
    ASSERT_TRUE(eagle.activeInHierarchy()) << "still lying there before it goes";
    auto& body = eagle.requireComponent<RigidBody>();
    EXPECT_LT(glm::length(body.velocity()), 0.05f) << "at rest";
    // Its body's sphere lies on the road's top (y 0.04), right below where it was killed.
    const auto& sphere = eagle.requireComponent<SphereCollider>();
    const glm::vec3 centre = eagle.transform().transformPoint(sphere.center());
    EXPECT_NEAR(centre.y - sphere.radius(), 0.04f, 0.05f);
    EXPECT_NEAR(sphere.radius(), script.fallenRadius, 1e-4f);
    const glm::vec3 p = eagle.transform().position();
    EXPECT_NEAR(p.x, over.x, 0.3f);
    EXPECT_NEAR(p.z, over.z, 0.3f);
    const HealthBarView* bar = world().findObjectOfType<HealthBarView>();
    for (const HealthBarView* b : world().findObjectsOfType<HealthBarView>())
        if (b->transform().parent() == &eagle.transform()) bar = b;
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->shown()) << "an empty bar is not left standing over the body";
}

TEST_F(Combat, ASharkBitesTheCarWithoutLiftingOrCarryingIt) {
    object("Eagle1_1").setActive(false);
    object("Eagle1_2").setActive(false);
    tap("OncarClick");
    seconds(3);
    GameObject& car = *RobotTransformation::instance->Car;
    ASSERT_TRUE(car.activeInHierarchy());
    const glm::vec3 parked = car.transform().position();
    // A shark just ahead of the car, at the height of its bite point, swimming at it.
    GameObject& shark = object("Shark1_1");
    shark.transform().setPosition(before(9) + glm::vec3(0, 1, 0));
    HurdleDetection::health = 100;
    float highest = parked.y;
    for (int i = 0; i < 250; ++i) {  // 5 s
        frames(1);
        highest = std::max(highest, car.transform().position().y);
    }
    EXPECT_LT(highest, parked.y + 0.15f) << "nothing lifts the car";
    const glm::vec3 now = car.transform().position();
    EXPECT_LT(glm::distance(glm::vec2(now.x, now.z), glm::vec2(parked.x, parked.z)), 0.5f) << "nor shoves it";
    EXPECT_LT(HurdleDetection::health, 100) << "the bite hurts";
    EXPECT_LE(glm::distance(shark.transform().position(),
                            shark.requireComponent<SimpleSharkEnemyScript>().target->transform().position()),
              2.5f)
        << "it holds at its bite point";
}

TEST_F(Combat, TheMonsterWalksOnTheGroundToTheRobotAndHurtsIt) {
    startLevelPastOpening(3, 3);
    for (const char* other : {"Eagle3_1", "Eagle3_2", "Eagle3_3"}) object(other).setActive(false);
    GameObject& monster = object("Monster3_1");
    const float ground = monster.transform().position().y;
    // Within its reach of 20, a little off to the side.
    monster.transform().setPosition(before(14, 4) + glm::vec3(0, ground - player().transform().position().y, 0));
    HurdleDetection::health = 100;
    const float from = glm::distance(monster.transform().position(), player().transform().position());
    float highest = ground, lowest = ground;
    for (int i = 0; i < 50 * 8; ++i) {
        frames(1);
        highest = std::max(highest, monster.transform().position().y);
        lowest = std::min(lowest, monster.transform().position().y);
    }
    EXPECT_NEAR(highest, ground, 1e-3f) << "it does not rise to the robot's height";
    EXPECT_NEAR(lowest, ground, 1e-3f);
    EXPECT_LT(glm::distance(monster.transform().position(), player().transform().position()), from - 8)
        << "it walked up to the robot";
    EXPECT_LT(HurdleDetection::health, 100) << "and its strike reached it";
}

}  // namespace
}  // namespace rm::test
