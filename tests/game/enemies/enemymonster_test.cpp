#include <algorithm>
// The monster: firing only through ShootPlayer (which its attack animation calls), a shot after
// death, the animation booleans, and the close range.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/kit/path_mover.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/image.h"
#include "game/enemies/enemy_robot_script.h"
#include "game/enemies/enemymonster.h"
#include "game/enemies/map_marker.h"
#include "game/level/progress_keys.h"
#include "tests/game/enemies/enemy_arena.h"

namespace rm::test {
namespace {

class MonsterTest : public EnemyArena {
protected:
    // The game's monster, with its animation content.
    void place(const LevelLayout::Patrol& p) {
        build([&](World& w, GameObject& enemies, const EnemyWiring& wiring) {
            monster_ = &buildMonster(w, enemies, p, "Monster1", wiring);
        });
    }
    // The same monster with an animation controller that has no content at all: nothing but the
    // monster's own code touches it.
    void placeBare(const LevelLayout::Patrol& p) {
        place(p);
        GameObject& m = *monster_;
        m.requireComponent<Animator>().setEnabled(false);
        world().destroy(m.requireComponent<Animator>());
        m.addComponent<Animator>();  // the monster finds this one when it first runs
    }
    enemymonster& monster() { return monster_->requireComponent<enemymonster>(); }
    GameObject* lastShot() {
        GameObject* shot = nullptr;
        for (const auto& o : world().objects())
            if (o->name() == "EnemyShot" && !o->destroying()) shot = o.get();
        return shot;
    }

    GameObject* monster_ = nullptr;
};

const std::vector<glm::vec3> kNearPath{{0, 0, 8}, {30, 0, 8}};
const std::vector<glm::vec3> kFarPath{{0, 0, 200}, {30, 0, 200}};

TEST_F(MonsterTest, WithoutAnyCallOfShootPlayerItNeverFires) {
    placeBare(patrol(kNearPath, 4));
    frames(1);
    ASSERT_EQ(monster().anim.tryGet(), monster_->getComponents<Animator>().back());
    seconds(5);
    EXPECT_EQ(enemyShots(), 0);
    EXPECT_LE(monster().shootTime, 0.0f);
    EXPECT_TRUE(monster().anim->getBool("attack"));
    EXPECT_TRUE(log().contains(LogLevel::Info, "Closed To player "));
    EXPECT_FALSE(log().contains(LogLevel::Info, "IN SHOOT PALYER"));
}

TEST_F(MonsterTest, ItsAttackAnimationFiresWhileInRangeOnly) {
    place(patrol(kFarPath, 4));
    seconds(5);
    EXPECT_EQ(enemyShots(), 0);
    EXPECT_FLOAT_EQ(monster().shootTime, 1.0f);  // the countdown runs only in range
    EXPECT_TRUE(monster().anim->getBool("swim"));

    robot().transform().setPosition(monster_->transform().position() + glm::vec3(0, 0, 12));
    seconds(1.5);
    EXPECT_EQ(enemyShots(), 0);  // a second of countdown, then the strike of the attack clip
    seconds(0.2);
    ASSERT_EQ(enemyShots(), 1);
    EXPECT_TRUE(log().contains(LogLevel::Info, "IN SHOOT PALYER"));
    EXPECT_EQ(monster().anim->currentState(), "shoot");
    EXPECT_GT(glm::length(lastShot()->requireComponent<RigidBody>().velocity()), 20.0f);
    // One shot per countdown and strike, not one per frame (the first may have struck the robot).
    seconds(1.7);
    const auto texts = log().texts(LogLevel::Info);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "IN SHOOT PALYER"), 2);
}

TEST_F(MonsterTest, AShotAfterDeathFliesAtSpeedZero) {
    place(patrol(kFarPath, 4, keys::SimpleEnemyShark));
    frames(1);
    monster().roboHealthbar->setFillAmount(0);
    frames(1);
    EXPECT_TRUE(monster().isDead);
    EXPECT_EQ(EnemyRobotScript::enemyDead, 1);
    EXPECT_EQ(key(keys::SimpleEnemyShark), 1);
    EXPECT_FLOAT_EQ(monster().speed, 0.0f);
    EXPECT_TRUE(monster().anim->getBool("death"));
    EXPECT_FALSE(monster_->requireComponent<MapMarker>().active());

    monster().ShootPlayer();
    GameObject* shot = lastShot();
    ASSERT_NE(shot, nullptr);
    const glm::vec3 at = shot->transform().position();
    seconds(1);
    EXPECT_EQ(shot->transform().position(), at);
    // The monster does not fall; it leaves two seconds after its death.
    EXPECT_TRUE(monster_->requireComponent<RigidBody>().isKinematic());
    seconds(1.1);
    EXPECT_FALSE(monster_->activeSelf());
}

TEST_F(MonsterTest, ItsAnimationBooleansAreOnlyEverSetTrue) {
    placeBare(patrol(kFarPath, 4));
    frames(1);
    Animator& anim = monster().anim.get();
    ASSERT_EQ(&anim, monster_->getComponents<Animator>().back());
    std::map<std::string, bool> seen;
    auto watch = [&](int n) {
        for (int i = 0; i < n; ++i) {
            frames(1);
            for (const char* b : {"swim", "attack", "death"}) {
                if (seen[b]) {
                    EXPECT_TRUE(anim.getBool(b)) << b << " went back to false";
                }
                seen[b] = seen[b] || anim.getBool(b);
            }
        }
    };
    watch(50);  // patrol
    robot().transform().setPosition(monster_->transform().position() + glm::vec3(0, 0, 5));
    watch(100);  // chase, past the countdown
    robot().transform().setPosition({0, 0, -500});
    watch(50);  // patrol again
    monster().roboHealthbar->setFillAmount(0);
    watch(50);  // dead
    EXPECT_TRUE(seen["swim"] && seen["attack"] && seen["death"]);
}

TEST_F(MonsterTest, WithinItsReachItStopsButKeepsFacingAndCounting) {
    placeBare(patrol({{0, 1.3f, 0.2f}, {30, 1.3f, 0.2f}}, 4));
    frames(1);
    const glm::vec3 at = monster_->transform().position();
    const float countdown = monster().shootTime;
    seconds(0.5);
    EXPECT_LT(monster().dist, 0.3f);
    EXPECT_EQ(monster_->transform().position(), at);
    EXPECT_TRUE(monster().hm->paused());
    EXPECT_NEAR(monster().shootTime, countdown - 0.5f, 0.03f);
}

}  // namespace
}  // namespace rm::test
