// Sharks in a small arena: the contact log and hits, the bite point of the car in use, the
// approach with its first second, holding for good, and staying on a far robot.
#include <gtest/gtest.h>

#include "engine/kit/path_mover.h"
#include "engine/ui/image.h"
#include "game/enemies/enemy_robot_script.h"
#include "game/enemies/simple_shark_enemy_script.h"
#include "game/frontend/vehicle_selection.h"
#include "game/level/progress_keys.h"
#include "tests/game/enemies/enemy_arena.h"

namespace rm::test {
namespace {

class SharkTest : public EnemyArena {
protected:
    ~SharkTest() override { VehicleSelection::vehicle_no = 0; }

    void place(const LevelLayout::Patrol& p) {
        build([&](World& w, GameObject& enemies, const EnemyWiring& wiring) {
            shark_ = &buildShark(w, enemies, p, "Shark1", wiring);
        });
    }
    SimpleSharkEnemyScript& shark() { return shark_->requireComponent<SimpleSharkEnemyScript>(); }
    size_t lines(LogLevel level, const std::string& text) {
        size_t n = 0;
        for (const auto& t : log().texts(level)) n += t == text;
        return n;
    }

    GameObject* shark_ = nullptr;
};

TEST_F(SharkTest, EveryContactIsLoggedAndTenPlayerShotsKill) {
    place(patrol({{0, -0.6f, 300}, {30, -0.6f, 300}}, 5, keys::sharkenemy));
    frames(1);
    log().clear();
    touch(*shark_, "Traffic");
    EXPECT_EQ(lines(LogLevel::Error, "enter in trgger"), 1u);
    EXPECT_FLOAT_EQ(shark().roboHealthbar->fillAmount(), 1.0f);
    for (int i = 0; i < 10; ++i) touch(*shark_, "PlayerBullet");
    EXPECT_EQ(lines(LogLevel::Error, "enter in trgger"), 11u);
    EXPECT_FALSE(shark().isDead);
    frames(1);
    EXPECT_TRUE(shark().isDead);
    EXPECT_EQ(EnemyRobotScript::enemyDead, 1);
    EXPECT_EQ(key(keys::sharkenemy), 1);
    EXPECT_TRUE(shark_->transform().child(0).gameObject().activeSelf());
    EXPECT_TRUE(shark().hm->stopped());
    seconds(1.9);
    EXPECT_TRUE(shark_->activeSelf());
    seconds(0.2);
    EXPECT_FALSE(shark_->activeSelf());
    EXPECT_EQ(EnemyRobotScript::enemyDead, 1);  // one kill of two: no win, nothing reset
    // Every frame of its life it wrote the diagnostic line of the never-written key.
    EXPECT_GT(lines(LogLevel::Info, "Robo dead === 0"), 100u);
}

TEST_F(SharkTest, BodiesEnteringItsTriggerAreLoggedByName) {
    place(patrol({{0, -0.6f, 300}, {30, -0.6f, 300}}));
    frames(1);
    robot().transform().setPosition(shark_->transform().position() + glm::vec3(0, 0, 2));
    frames(2);
    EXPECT_TRUE(log().contains(LogLevel::Info, "NAME Enemy  script=== PlayerRobot"));
}

struct BiteCase {
    int vehicle;
    int unlocked;  ///< car index whose unlock key holds 1, or -1
    int expected;
};

class SharkBiteTest : public SharkTest, public ::testing::WithParamInterface<BiteCase> {};

TEST_P(SharkBiteTest, GoesForTheBitePointOfTheCarInUse) {
    const BiteCase c = GetParam();
    VehicleSelection::vehicle_no = c.vehicle;
    if (c.unlocked >= 0) setKeyValue(keys::unLockCar(c.unlocked), 1);
    place(patrol({{0, -0.6f, 300}, {30, -0.6f, 300}}));
    frames(1);
    EXPECT_EQ(shark().CarBiteRef.tryGet(), shark().carbite.at(static_cast<size_t>(c.expected)).tryGet());
    EXPECT_TRUE(shark().isRobot);
}

INSTANTIATE_TEST_SUITE_P(Sharks, SharkBiteTest,
                         ::testing::Values(BiteCase{0, -1, 0}, BiteCase{2, 2, 2}, BiteCase{2, 3, 0},
                                           BiteCase{4, 4, 4}, BiteCase{5, 5, 0}, BiteCase{7, 4, 0}));

TEST_F(SharkTest, PatrolsOnlyDuringTheFirstSecondOfApproachThenStaysPut) {
    place(patrol({{0, -0.6f, 50}, {40, -0.6f, 50}, {40, -0.6f, 90}}));
    frames(10);
    // Paused and resumed in the same frame: the path still carries it along.
    EXPECT_FALSE(shark().hm->paused());
    EXPECT_TRUE(log().contains(LogLevel::Info, "Closed To player "));
    EXPECT_TRUE(log().contains(LogLevel::Info, "InRobot"));
    seconds(1.2);
    EXPECT_TRUE(shark().hm->paused());
    const glm::vec3 chasing = shark_->transform().position();
    seconds(0.5);
    EXPECT_NEAR(glm::distance(shark_->transform().position(), chasing), 3.5f, 0.1f);  // mspeed 7

    // Beyond 100 it neither moves nor turns, and the path is not taken up again.
    robot().transform().setPosition({0, 0, -400});
    frames(1);
    const glm::vec3 idle = shark_->transform().position();
    const glm::quat facing = shark_->transform().rotation();
    seconds(2);
    EXPECT_EQ(shark_->transform().position(), idle);
    EXPECT_EQ(shark_->transform().rotation(), facing);
    EXPECT_TRUE(shark().hm->paused());
}

TEST_F(SharkTest, ASharkThatReachedItsTargetNeverPatrolsAgain) {
    place(patrol({{0, -0.6f, 1.5f}, {40, -0.6f, 1.5f}, {40, -0.6f, 40}}));
    frames(1);
    EXPECT_TRUE(shark().hm->stopped());
    const glm::vec3 held = shark_->transform().position();
    seconds(1);
    EXPECT_EQ(shark_->transform().position(), held);

    // A target moving off within 100 is followed again at mspeed, still off the path.
    robot().transform().setPosition({0, 0, 60});
    seconds(1);
    EXPECT_GT(shark_->transform().position().z, held.z + 6);
    EXPECT_TRUE(shark().hm->stopped());
    robot().transform().setPosition({0, 0, 500});
    seconds(1);
    shark().hm->resume();  // a stopped path stays stopped
    EXPECT_TRUE(shark().hm->stopped());
}

TEST_F(SharkTest, ASharkOnTheFarRobotIgnoresTheCarEvenClose) {
    place(patrol({{0, -0.6f, 150}, {40, -0.6f, 150}}));
    frames(1);
    // The player drives off in the car right past the shark; the robot stays far behind.
    robot().setActive(false);
    car().transform().setPosition({5, 0, 150});
    car().setActive(true);
    log().clear();
    seconds(2);
    EXPECT_FALSE(shark().isShark);
    EXPECT_TRUE(log().contains(LogLevel::Info, "InRobot"));
    EXPECT_FALSE(log().contains(LogLevel::Info, "InCar"));
    EXPECT_FALSE(log().contains(LogLevel::Info, "Closed To player "));
}

TEST_F(SharkTest, ACarInReachTurnsTheSharkToTheCarsBitePoint) {
    place(patrol({{0, -0.6f, 60}, {40, -0.6f, 60}}));
    frames(1);
    car().transform().setPosition({0, 0, 30});
    car().setActive(true);
    frames(2);
    EXPECT_TRUE(shark().isShark);
    EXPECT_TRUE(shark().isRobot);  // the car only adds itself; its bite point wins the measure
    EXPECT_EQ(shark().target.tryGet(), shark().carbite[0].tryGet());
    EXPECT_TRUE(log().contains(LogLevel::Info, "InCar"));
}

}  // namespace
}  // namespace rm::test
