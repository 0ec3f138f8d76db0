// Level selection: the unlocked-level count, ring blinking, mission panels, choosing a level,
// and the ways back.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/enemies/enemy_robot_script.h"
#include "game/level/game_play_controller.h"
#include "game/frontend/level_selection.h"
#include "game/level/progress_keys.h"
#include "tests/support/game_fixture.h"

namespace rm::test {
namespace {

// Each test sets up the stored keys first and then calls open(), because the screen reads and
// corrects them as it starts. Level numbers here count from 1.
class Levels : public GameFixture {
protected:
    void open() {
        load("Level_Selection");
        frames(1);
    }
    LevelSelection& screen() { return object("LevelSelection").requireComponent<LevelSelection>(); }
    // Button names count from 0, so level 3 is "levelBtn2".
    std::string levelButton(int level) { return "levelBtn" + std::to_string(level - 1); }
    // Needs the whole parent chain active, so a level's button passes only while its mission panel
    // is open.
    bool pressable(int level) {
        GameObject& b = object(levelButton(level));
        return b.activeInHierarchy() && b.requireComponent<Button>().interactable;
    }
    // Reads the image's own enabled flag, so a ring can be checked while its panel is closed.
    bool ringOn(int level) { return object(levelButton(level) + "Ring").requireComponent<Image>().enabled(); }
    // Press and release are queued together and both handled in the one frame that follows.
    void releaseBack() {
        input().queueKey(Key::Escape, true);
        input().queueKey(Key::Escape, false);
        frames(1);
    }
};

struct Clamp {
    int stored;  // -1: no key
    int corrected;
};

class LevelOpenCorrection : public Levels, public ::testing::WithParamInterface<Clamp> {};

TEST_P(LevelOpenCorrection, IsWrittenBackAndDecidesWhichLevelsArePressable) {
    // Only -1 skips the write. Other negatives such as -7 are stored, to check that they too are
    // raised to 1.
    if (GetParam().stored >= 0 || GetParam().stored < -1) setKeyValue(keys::LevelOpen, GetParam().stored);
    open();
    const int n = GetParam().corrected;
    EXPECT_EQ(key(keys::LevelOpen), n);
    EXPECT_EQ(screen().levelOpen, n);
    tap("missionBtnContent0");
    // activeSelf ignores the parents, so all ten buttons can be checked although only the first
    // panel is open.
    for (int level = 1; level <= 10; ++level)
        EXPECT_EQ(object(levelButton(level)).activeSelf(), level <= n) << "level " << level;
    // Stops at 5 because levels above that sit in the other panel, which is closed: with ten
    // unlocked, this checks 1 to 5.
    for (int level = 1; level <= std::min(n, 5); ++level) EXPECT_TRUE(pressable(level)) << "level " << level;
    // A locked level shows its number and a lock where its button will be; an open one does not.
    frames(1);
    for (int level = 1; level <= 5; ++level) {
        const std::string l = std::to_string(level);
        EXPECT_EQ(active("LockedSlot" + l), level > n) << "level " << level;
        EXPECT_EQ(label("LockedNumber" + l), l);
        // These are the parts' own flags, expected on at all five levels, even where the slot
        // itself is hidden.
        EXPECT_TRUE(object("LockedShackle" + l).activeSelf() && object("LockedBody" + l).activeSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(Stored, LevelOpenCorrection,
                         ::testing::Values(Clamp{-1, 1}, Clamp{0, 1}, Clamp{-7, 1}, Clamp{4, 4}, Clamp{10, 10},
                                           Clamp{11, 10}, Clamp{250, 10}));

// The samples fall at about 0.25, 0.75 and 1.25 seconds after opening: off, on, then off again.
// Level 5 is locked here and its ring stays on throughout.
TEST_F(Levels, AllUnlockedRingsBlinkTogether) {
    setKeyValue(keys::LevelOpen, 4);
    open();
    seconds(0.25);
    for (int level = 1; level <= 4; ++level) EXPECT_FALSE(ringOn(level)) << level;
    EXPECT_FALSE(object("missionBtnContent0Ring").requireComponent<Image>().enabled());
    seconds(0.5);
    for (int level = 1; level <= 4; ++level) EXPECT_TRUE(ringOn(level)) << level;
    seconds(0.5);
    EXPECT_FALSE(ringOn(1)) << "a new cycle started";
    EXPECT_TRUE(ringOn(5)) << "locked levels are left alone";
}

TEST_F(Levels, MissionPanelOpensAndTheButtonStaysFaded) {
    setKeyValue(keys::LevelOpen, 7);
    open();
    tap("missionBtnContent1");
    EXPECT_TRUE(active("missionPanels1"));
    EXPECT_FALSE(active("missionPanels0"));
    EXPECT_FALSE(active("scroll"));
    EXPECT_FALSE(active("buttons"));
    EXPECT_TRUE(active("missionPanels1Hint")) << "the panel's last child";

    tap("OnBtnBackLevels2");
    EXPECT_FALSE(active("missionPanels1"));
    EXPECT_TRUE(active("scroll"));
    EXPECT_TRUE(active("buttons"));
    seconds(0.6);  // the fade runs while its button is on screen
    EXPECT_FLOAT_EQ(object("missionBtnContent1").requireComponent<Image>().alpha(), 0.1f);
    // A longer wait shows that the fade stops at 0.1 and does not climb back.
    seconds(2);
    EXPECT_FLOAT_EQ(object("missionBtnContent1").requireComponent<Image>().alpha(), 0.1f);
    EXPECT_FLOAT_EQ(object("missionBtnContent0").requireComponent<Image>().alpha(), 1.0f);
}

TEST_F(Levels, ALevelButtonStoresTheLevelAndOpensItsBriefing) {
    setKeyValue(keys::LevelOpen, 4);
    setKeyValue(keys::LevelNo, 1);
    open();
    tap("missionBtnContent0");
    auto& levelThree = object(levelButton(3)).requireComponent<Button>();
    // Raising the event runs the handler without advancing a frame, so this screen's objects can
    // still be inspected before the next frame replaces the scene.
    levelThree.onClick.raise();  // the handler's own frame: the load is still pending
    EXPECT_EQ(key(keys::LevelNo), 3);
    EXPECT_TRUE(active("loading"));
    EXPECT_FALSE(active("bg"));
    EXPECT_TRUE(engine().scenes().hasPendingLoad());
    frames(1);
    EXPECT_EQ(engine().scenes().activeName(), "Objective_Scene");
}

// With timeScale at 0, scaled time stands still, so neither opening a panel nor loading the
// briefing may depend on it.
TEST_F(Levels, ButtonsAnswerWhileTheGameIsStillFrozen) {
    engine().time().timeScale = 0;  // as the next-level button after level 10 leaves it
    open();
    seconds(1);
    tap("missionBtnContent0");
    tap(levelButton(1));
    frames(1);
    EXPECT_EQ(key(keys::LevelNo), 1);
    EXPECT_EQ(engine().scenes().activeName(), "Objective_Scene");
}

TEST_F(Levels, WinningTheLastLevelUnlocksElevenUntilThisScreenOpens) {
    startLevel(10, 10);
    // Sets the kill counter directly in place of seven real kills, then runs the win check by
    // hand.
    EnemyRobotScript::enemyDead = 7;
    object("GameController").requireComponent<GamePlayController>().CheckWin();
    ASSERT_EQ(key(keys::LevelOpen), 11);
    frames(1);
    tap("OnButtonNextLevel");
    frames(1);
    ASSERT_EQ(engine().scenes().activeName(), "Level_Selection");
    EXPECT_EQ(key(keys::LevelOpen), 10);
    // Opening this screen corrects the level count but leaves the game frozen by the win.
    EXPECT_FLOAT_EQ(engine().time().timeScale, 0.0f);
    tap("missionBtnContent1");
    EXPECT_TRUE(pressable(10));
}

TEST_F(Levels, TheBackKeyLeavesForTheMainMenuOnAPhoneOnly) {
    open();
    releaseBack();
    // A requested load takes effect a frame later, so without this frame the desktop check would
    // pass even if the key had asked for the menu.
    frames(1);
    EXPECT_EQ(engine().scenes().activeName(), "Level_Selection") << "desktop";

    // Replaced after the screen has opened, which works because the platform is asked for again
    // when the key is handled.
    screen().platform = [] { return PlatformKind::Handheld; };
    releaseBack();
    frames(1);
    EXPECT_EQ(engine().scenes().activeName(), "Main_Menu");
}

// Unlike the back key on a phone, which goes to the main menu, the on-screen button leads to the
// "Vehicle" scene.
TEST_F(Levels, TheBackButtonReturnsToTheShowroom) {
    open();
    tap("OnBtnBack");
    frames(1);
    EXPECT_EQ(engine().scenes().activeName(), "Vehicle");
}

}  // namespace
}  // namespace rm::test
