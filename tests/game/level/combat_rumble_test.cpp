// The rumble of the fight in the real "Game_Play": a hit taken, and every kind of enemy's death,
// each with its own pattern; with the player's setting off, neither.
#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/ui/image.h"
#include "game/enemies/enemy_robot_script.h"
#include "game/enemies/enemymonster.h"
#include "game/enemies/simple_shark_enemy_script.h"
#include "game/level/combat_rumble.h"
#include "game/level/hurdle_detection.h"
#include "game/settings/settings_service.h"
#include "tests/support/game_fixture.h"

namespace rm::test {
namespace {

bool operator==(const RumbleRecord& r, const RumblePattern& p) {
    return r.strength == p.strength && r.seconds == p.seconds;
}

class CombatRumble : public GameFixture {
public:
    // Level 5 has eagles, a monster and a shark.
    void SetUp() override { startLevel(5, 5); }

    /// The robot's body reports a hard contact with a prop far from everything.
    void hardContact() {
        GameObject& prop = world().createObject("prop");
        prop.transform().setPosition({900, 50, 900});
        auto& box = prop.addComponent<BoxCollider>();
        Collision contact{prop, box, nullptr, {{glm::vec3(0), {0, 1, 0}, 0, nullptr, &box}}, {}};
        object("PlayerRobot").requireComponent<HurdleDetection>().onCollisionEnter(contact);
        world().destroy(prop);
    }
    /// Empties the health bar of the first enemy of kind T; its death step runs in the next frame.
    template <class T>
    void kill() {
        T* enemy = world().findObjectOfType<T>();
        ASSERT_NE(enemy, nullptr);
        enemy->roboHealthbar->setFillAmount(0);
    }
    void setRumble(bool on) {
        PlayerSettingsService& settings = PlayerSettingsService::install(engine());
        PlayerSettings s = settings.settings();
        s.rumble = on;
        settings.change(s);
    }
};

TEST_F(CombatRumble, AHitTakenRumblesOnceWithTheHitPatternAndContactsThatCostNothingNever) {
    object("Enemies5").setActive(false);  // their shots would be hits of their own
    frames(5);
    ASSERT_TRUE(haptics().rumbles().empty());
    const int health = HurdleDetection::health;
    hardContact();
    hardContact();  // within the one-second lock: no health lost, no rumble
    frames(1);
    ASSERT_EQ(HurdleDetection::health, health - 2);
    ASSERT_EQ(haptics().rumbles().size(), 1u);
    EXPECT_TRUE(haptics().rumbles().back() == kHitTakenRumble);

    seconds(1.1);
    hardContact();
    ASSERT_EQ(haptics().rumbles().size(), 2u) << "the next hit after the lock rumbles again";
    EXPECT_TRUE(haptics().rumbles().back() == kHitTakenRumble);
}

TEST_F(CombatRumble, EveryKindOfEnemyRumblesOnceAsItDiesWithTheKillPattern) {
    const struct {
        const char* kind;
        std::function<void(CombatRumble&)> kill;
    } cases[] = {{"eagle", [](CombatRumble& t) { t.kill<EnemyRobotScript>(); }},
                 {"monster", [](CombatRumble& t) { t.kill<enemymonster>(); }},
                 {"shark", [](CombatRumble& t) { t.kill<SimpleSharkEnemyScript>(); }}};
    size_t kills = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        c.kill(*this);
        frames(10);
        ++kills;
        ASSERT_EQ(haptics().rumbles().size(), kills) << "one rumble for the death, none for the frames after";
        EXPECT_TRUE(haptics().rumbles().back() == kEnemyKilledRumble);
    }
}

TEST_F(CombatRumble, WithRumbleOffNeitherAHitNorAKillRumbles) {
    setRumble(false);
    hardContact();
    kill<EnemyRobotScript>();
    frames(10);
    EXPECT_LT(HurdleDetection::health, 100) << "the hit itself still counts";
    EXPECT_TRUE(haptics().rumbles().empty());

    setRumble(true);
    kill<enemymonster>();
    frames(1);
    EXPECT_EQ(haptics().rumbles().size(), 1u) << "back on, the next kill rumbles";
}

}  // namespace
}  // namespace rm::test
