// The mission briefing: the objective typed one character per tick with a click each, and OK.
#include <gtest/gtest.h>

#include "game/frontend/anim_scene_controller.h"
#include "game/level/progress_keys.h"
#include "tests/support/game_fixture.h"

namespace rm::test {
namespace {

class Briefing : public GameFixture {
protected:
    void open(int level) {
        setKeyValue(keys::LevelNo, level);
        load("Objective_Scene");
    }
    size_t clicks() {
        size_t n = 0;
        for (const auto& name : audio().playedClips())
            if (name == "typing_tick") ++n;
        return n;
    }
};

TEST_F(Briefing, LevelOneTypesFiftyOneCharactersWithFiftyTwoClicks) {
    open(1);
    const std::string& text = AnimSceneController::kMissionTexts[0];
    ASSERT_EQ(text.size(), 51u);
    // Character n shows at 1.05 + 0.1 n s, give or take the first frame and rounding to frames.
    const double slack = 0.04;
    seconds(1.05 + 0.1 - slack);
    EXPECT_EQ(label("missionText"), "");
    seconds(2 * slack);
    EXPECT_EQ(label("missionText"), "L");
    seconds(5.0);  // 1.05 + 5.1 s: the last character is in
    EXPECT_EQ(label("missionText"), text);
    seconds(1.0);
    EXPECT_EQ(clicks(), 52u) << "one click per character and one for the tick that ends typing";
    EXPECT_TRUE(log().contains(LogLevel::Info, "Day2 :1"));
    EXPECT_EQ(key(keys::Mode), 0);
}

TEST_F(Briefing, LevelOutsideTheTableTypesNothingButOkStillLoadsTheLevel) {
    open(0);
    seconds(3);
    EXPECT_EQ(label("missionText"), "");
    EXPECT_EQ(clicks(), 0u);
    EXPECT_TRUE(log().contains(LogLevel::Info, "Day2 :0"));
    tap("OnButtonOK");
    EXPECT_EQ(engine().scenes().activeName(), "Game_Play");
}

TEST_F(Briefing, DuskLevelsLogDayOne) {
    open(7);
    EXPECT_TRUE(log().contains(LogLevel::Info, "Day1 :7"));
}

TEST_F(Briefing, OkDuringTypingStopsTheTypewriterAtOnce) {
    open(3);
    engine().time().timeScale = 0;  // the briefing puts it back to 1 when it starts
    seconds(2.0);
    EXPECT_FLOAT_EQ(engine().time().timeScale, 1.0f);
    size_t before = clicks();
    ASSERT_GT(before, 0u);
    auto& briefing = object("AnimSceneController").requireComponent<AnimSceneController>();
    briefing.OnButtonOK();
    EXPECT_EQ(label("missionText"), "");
    EXPECT_FALSE(active("missionPanel"));
    EXPECT_TRUE(active("loadingPanel"));
    EXPECT_EQ(clicks(), before);
}

}  // namespace
}  // namespace rm::test
