// The script prints of the fight, through a UI script in the real "Game_Play": "print shots"
// counts the player's light and heavy shots and those that touched an enemy this level,
// "print lockon" names the locked enemy and "print hits" counts the hits taken.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/script/ui_script.h"
#include "game/enemies/hit_flash.h"
#include "game/level/hurdle_detection.h"
#include "tests/game/player/aim_fixture.h"

namespace rm::test {
namespace {

class FightPrints : public AimFixture {
protected:
    std::string prints() {
        std::istringstream in("print shots\nprint lockon\n");
        return run(in);
    }
    std::string run(std::istream& in) {
        std::ostringstream out;
        UiScriptRunner runner(parseUiScript(in), out);
        runner.beforeFrame(engine());
        return out.str();
    }
};

TEST_F(FightPrints, ShotsFiredAndLandedAndTheLockedEnemysName) {
    startLevelPastOpening(1, 1);
    parkEagles();
    EXPECT_EQ(prints(), "0 0\n-\n");

    GameObject& eagle = *eagles().front();
    placeUnderReticle(eagle, 12);
    frames(2);
    const HitFlash& flash = eagle.requireComponent<HitFlash>();
    EXPECT_EQ(prints(), "0 0\n" + eagle.name() + "\n");
    fire("OnRoboFireDown");
    seconds(1);
    ASSERT_GT(flash.hits(), 0) << "the shot should have reached the eagle";
    EXPECT_EQ(prints(), "1 1\n" + eagle.name() + "\n") << "a shot lands once, however many contacts it makes";

    // Away from the eagle: a light shot into the road and a cannon shot count as fired only.
    parkEagles();
    fire("OnRoboFireDown");
    tap("RoboFireBtn");
    seconds(3.5);
    EXPECT_EQ(prints(), "3 1\n-\n");

    // A new level starts a new count.
    startLevelPastOpening(1, 1);
    EXPECT_EQ(prints(), "0 0\n-\n");
}

TEST_F(FightPrints, HitsTakenThisLevel) {
    startLevelPastOpening(1, 1);
    parkEagles();
    auto hits = [&] {
        std::istringstream in("print hits\n");
        return run(in);
    };
    EXPECT_EQ(hits(), "0\n");
    HurdleDetection& harm = world().findWithTag("Player")->requireComponent<HurdleDetection>();
    harm.Hit(HurdleDetection::kHitDamage);
    harm.Hit(HurdleDetection::kHitDamage);
    EXPECT_EQ(hits(), "2\n");
    startLevelPastOpening(1, 1);
    EXPECT_EQ(hits(), "0\n");
}

}  // namespace
}  // namespace rm::test
