// Enemy eagles in a small arena: hits and death, the kill bookkeeping and the win check, the shot
// countdown by range, frozen time, form following, and the health bar that faces the camera.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/kit/path_mover.h"
#include "engine/math/space.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "game/enemies/camera_facing_bill_board.h"
#include "game/enemies/enemy_robot_script.h"
#include "game/enemies/map_marker.h"
#include "game/level/progress_keys.h"
#include "tests/game/enemies/enemy_arena.h"

namespace rm::test {
namespace {

class EagleTest : public EnemyArena {
protected:
    // Eagles on given patrols; the robot stands at the origin.
    void place(std::vector<LevelLayout::Patrol> patrols) {
        eagles_.clear();
        build([&](World& w, GameObject& enemies, const EnemyWiring& wiring) {
            int n = 0;
            for (const auto& p : patrols)
                eagles_.push_back(&buildEagle(w, enemies, p, "Eagle" + std::to_string(++n), wiring));
        });
    }
    EnemyRobotScript& eagle(int i = 0) { return eagles_.at(static_cast<size_t>(i))->requireComponent<EnemyRobotScript>(); }
    GameObject& object(int i = 0) { return *eagles_.at(static_cast<size_t>(i)); }
    float fill(int i = 0) { return eagle(i).roboHealthbar->fillAmount(); }
    int wins() {
        int n = 0;
        for (const auto& t : log().texts(LogLevel::Info)) n += t == "in win";
        return n;
    }

    std::vector<GameObject*> eagles_;
};

// Far enough that the eagle patrols.
const std::vector<glm::vec3> kFarPath{{0, 10, 400}, {40, 10, 400}, {40, 10, 440}};

TEST_F(EagleTest, TenPlayerShotsKillAFullBarOnceAndLaterHitsChangeNothing) {
    place({patrol(kFarPath, 5, keys::RoboticEnemyShark)});
    frames(1);
    for (int i = 0; i < 9; ++i) {
        shoot(object());
        frames(10);
    }
    EXPECT_NEAR(fill(), 0.1f, 1e-4f);
    EXPECT_FALSE(eagle().isDead);
    touch(object(), "Untagged");  // anything else leaves the eagle alone
    EXPECT_NEAR(fill(), 0.1f, 1e-4f);

    // The tenth hit empties the bar, but death waits for the frame step.
    touch(object(), "PlayerBullet");
    EXPECT_FLOAT_EQ(fill(), 0.0f);
    EXPECT_FALSE(eagle().isDead);
    EXPECT_EQ(EnemyRobotScript::enemyDead, 0);
    frames(1);
    EXPECT_TRUE(eagle().isDead);
    EXPECT_EQ(EnemyRobotScript::enemyDead, 1);
    EXPECT_EQ(key(keys::RoboticEnemyShark), 1);
    EXPECT_TRUE(object().transform().child(0).gameObject().activeSelf());  // the death effect
    EXPECT_FALSE(object().requireComponent<MapMarker>().active());
    EXPECT_TRUE(eagle().hm->stopped());
    EXPECT_FLOAT_EQ(eagle().speed, 0.0f);

    touch(object(), "PlayerBullet");
    frames(5);
    EXPECT_FLOAT_EQ(fill(), 0.0f);
    EXPECT_EQ(EnemyRobotScript::enemyDead, 1);
    EXPECT_EQ(key(keys::RoboticEnemyShark), 1);
}

TEST_F(EagleTest, KillsCountAtOnceAndTheWinCheckComesTwoSecondsLater) {
    // Level 1 needs two kills; the second dies one second after the first.
    place({patrol(kFarPath), patrol({{100, 10, 400}, {140, 10, 400}})});
    frames(1);
    const float startHeight = object(0).transform().position().y;
    eagle(0).roboHealthbar->setFillAmount(0);
    frames(1);
    EXPECT_EQ(EnemyRobotScript::enemyDead, 1);
    EXPECT_EQ(key(keys::RoboticEnemyShark), 0);  // untagged eagles do not count there
    frames(49);
    eagle(1).roboHealthbar->setFillAmount(0);
    frames(1);
    EXPECT_EQ(EnemyRobotScript::enemyDead, 2);
    EXPECT_LT(object(0).transform().position().y, startHeight - 2);  // the first one is falling
    EXPECT_FALSE(object(0).requireComponent<RigidBody>().isKinematic());

    frames(47);  // 1.98 s after the first death
    EXPECT_EQ(wins(), 0);
    EXPECT_TRUE(object(0).activeSelf());
    frames(3);
    EXPECT_EQ(wins(), 1);
    EXPECT_FALSE(object(0).activeSelf());
    EXPECT_FLOAT_EQ(engine().time().timeScale, 0.0f);
    EXPECT_EQ(EnemyRobotScript::enemyDead, 0);
    // The win froze the game, so the second eagle's own check never comes.
    frames(200);
    EXPECT_EQ(wins(), 1);
    EXPECT_TRUE(object(1).activeSelf());
}

TEST_F(EagleTest, TheShotCountdownRunsOnlyWithinRangeAndCarriesOver) {
    place({patrol({{0, 10, 350}, {0, 10, 450}})});
    seconds(2);
    EXPECT_FLOAT_EQ(eagle().shootTime, 1.0f);
    EXPECT_FALSE(eagle().hm->paused());

    robot().transform().setPosition({0, 0, 150});
    seconds(0.5);
    EXPECT_NEAR(eagle().shootTime, 0.5f, 0.03f);
    EXPECT_TRUE(eagle().hm->paused());
    EXPECT_EQ(enemyShots(), 0);

    robot().transform().setPosition({0, 0, -900});
    seconds(2);
    EXPECT_NEAR(eagle().shootTime, 0.5f, 0.03f);
    EXPECT_FALSE(eagle().hm->paused());
    EXPECT_EQ(enemyShots(), 0);

    robot().transform().setPosition(object().transform().position() + glm::vec3(0, -10, 60));
    seconds(0.4);
    EXPECT_EQ(enemyShots(), 0);
    seconds(0.2);
    EXPECT_EQ(enemyShots(), 1);
    EXPECT_GT(eagle().shootTime, 0.8f);
    // The first shot brings the call; the next one inside six seconds does not. (Shots live a
    // second, so the first may be gone: the countdown shows the second was fired.)
    seconds(1.05);
    EXPECT_GE(enemyShots(), 1);
    EXPECT_GT(eagle().shootTime, 0.8f);
    int calls = 0;
    for (const auto& clip : audio().playedClips()) calls += clip.find("call") != std::string::npos;
    EXPECT_EQ(calls, 1);
}

TEST_F(EagleTest, NothingAdvancesWhileTheGameIsFrozen) {
    place({patrol({{0, 10, 100}, {0, 10, 200}})});
    seconds(0.5);
    engine().time().timeScale = 0;
    const glm::vec3 at = object().transform().position();
    const float countdown = eagle().shootTime;
    seconds(3);
    EXPECT_EQ(object().transform().position(), at);
    EXPECT_FLOAT_EQ(eagle().shootTime, countdown);
    EXPECT_EQ(enemyShots(), 0);

    // Death is still noticed by the frame step, but the fall and the win check wait.
    eagle().roboHealthbar->setFillAmount(0);
    frames(1);
    EXPECT_EQ(EnemyRobotScript::enemyDead, 1);
    seconds(5);
    EXPECT_TRUE(object().activeSelf());
    EXPECT_EQ(object().transform().position(), at);
    engine().time().timeScale = 1;
    seconds(2.1);
    EXPECT_FALSE(object().activeSelf());
}

TEST_F(EagleTest, WithBothFormsShownTheCarIsTargetedFromTheNextFrame) {
    place({patrol({{0, 10, 100}, {0, 10, 200}})});
    car().transform().setPosition({30, 0, 0});
    car().setActive(true);
    frames(1);
    EXPECT_EQ(eagle().target.tryGet(), &robot());
    EXPECT_TRUE(eagle().isShark);
    EXPECT_FALSE(eagle().isRobot);
    frames(1);
    EXPECT_EQ(eagle().target.tryGet(), &car());
    EXPECT_NEAR(eagle().dist, glm::distance(car().transform().position(), object().transform().position()), 0.2f);  // measured before this frame's move
}

TEST_F(EagleTest, BothFlagsOffAtCreationMakeTheFirstFrameClose) {
    eagles_.clear();
    build([&](World& w, GameObject& enemies, const EnemyWiring& wiring) {
        GameObject& e = buildEagle(w, enemies, patrol(kFarPath), "Eagle1", wiring);
        e.requireComponent<EnemyRobotScript>().isRobot = false;
        eagles_.push_back(&e);
    });
    frames(1);
    EXPECT_FLOAT_EQ(eagle().dist, 0.0f);
    EXPECT_EQ(eagle().anim->currentState(), "attack");
    EXPECT_TRUE(eagle().hm->paused());
    EXPECT_NEAR(eagle().shootTime, 1 - kDt, 1e-5f);
    EXPECT_TRUE(eagle().isRobot);
    frames(1);
    EXPECT_GT(eagle().dist, 300.0f);
    EXPECT_FALSE(eagle().hm->paused());
}

TEST_F(EagleTest, HealthBarsEndEachFrameWithTheCamerasRotation) {
    place({patrol(kFarPath)});
    GameObject& camera = *world().findWithTag("MainCamera");
    camera.transform().setRotation(eulerToQuat({20, 135, 0}));
    frames(2);
    GameObject& bar = eagle().roboHealthbar->gameObject();
    ASSERT_NE(bar.getComponent<CameraFacingBillBoard>(), nullptr);
    EXPECT_LT(angleBetween(bar.transform().rotation(), camera.transform().rotation()), 0.1f);
}

}  // namespace
}  // namespace rm::test
