// The running level in the real "Game_Play" scene: kills against the total, the win and its
// bookkeeping, failures, pause and resume, and the reset of per-level state.
#include <gtest/gtest.h>

#include "engine/math/space.h"

#include "game/enemies/enemy_robot_script.h"
#include "game/level/game_play_controller.h"
#include "game/level/game_play_ui_controller.h"
#include "game/level/hurdle_detection.h"
#include "game/level/progress_keys.h"
#include "game/level/time_controller.h"
#include "tests/support/game_fixture.h"

namespace rm::test {
namespace {

class LevelPlay : public GameFixture {
protected:
    // The component is looked up afresh on each call, so a test that loads another scene gets the
    // current one and not a reference into the scene before.
    GamePlayController& controller() {
        return object("GameController").requireComponent<GamePlayController>();
    }
    GamePlayUIController& hud() { return object("GamePlayUIController").requireComponent<GamePlayUIController>(); }
};

// The parameter is the level number, counted from 1.
class LevelTotals : public LevelPlay, public ::testing::WithParamInterface<int> {};

TEST_P(LevelTotals, WinComesAtTheFirstCheckAfterTheKillThatReachesTheTotal) {
    const int level = GetParam();
    const int total = GamePlayController::kEnemyTotals[level - 1];
    startLevel(level, level);
    EXPECT_TRUE(active("Level" + std::to_string(level)));
    // Checks that a second level is not switched on as well. Level 1 itself is compared with
    // Level2, all others with Level1.
    EXPECT_FALSE(active("Level" + std::to_string(level == 1 ? 2 : 1)));

    // One kill short of the total must not win. The label's first number is the kill count: with a
    // total of 7 it reads "6/ 7".
    EnemyRobotScript::enemyDead = total - 1;
    controller().CheckWin();
    frames(1);
    EXPECT_FALSE(active("WinPanel"));
    EXPECT_EQ(label("remainiingEnemies"),
              "Remaining Enemies : " + std::to_string(total - 1) + "/ " + std::to_string(total));

    EnemyRobotScript::enemyDead = total + 1;  // a shark killed as well still wins
    controller().CheckWin();
    EXPECT_TRUE(active("WinPanel"));
    EXPECT_FLOAT_EQ(engine().time().timeScale, 0.0f);
    // The win clears the counter, so a further check starts from zero kills and does not find the
    // same win again.
    EXPECT_EQ(EnemyRobotScript::enemyDead, 0);
    // For level 10 this stores 11, one past the last level. The level selection screen brings it
    // back to 10.
    EXPECT_EQ(key(keys::LevelOpen), level + 1);
}

// The end of Range is exclusive, so this runs levels 1 to 10.
INSTANTIATE_TEST_SUITE_P(Levels, LevelTotals, ::testing::Range(1, 11));

TEST_F(LevelPlay, WinPaysBothKeysShowsElapsedTimeAndHidesControls) {
    setKeyValue(keys::TotalCash, 400);
    startLevel(3, 3);
    // An idle player would not live that long among the level's enemies.
    world().findIncludingInactive("Enemies3")->setActive(false);
    // 95.7 s of play after the first frame's start.
    frames(4784);
    // A precondition: the controls must be showing before the win, or finding them hidden
    // afterwards would prove nothing.
    ASSERT_TRUE(active("roboControls"));
    EnemyRobotScript::enemyDead = 3;
    controller().CheckWin();
    // The reward of 200 is added to the total, 400 + 200 = 600, while the level's own key holds
    // just the 200.
    EXPECT_EQ(key(keys::TotalCash), 600);
    EXPECT_EQ(key(keys::LevelCash), 200);
    EXPECT_EQ(label("pointsText"), "Points Earned: 200");
    // The seconds are cut, not rounded: about 95.7 s is shown as 95.
    EXPECT_EQ(label("WinTimeText"), "Time Elapsed: 95 sec");
    EXPECT_FALSE(active("roboControls"));
    EXPECT_FALSE(active("gameControls"));
    EXPECT_TRUE(log().contains(LogLevel::Info, "in win"));

    // The next-level button after that win unlocks nothing more: one level in total.
    frames(1);
    tap("OnButtonNextLevel");
    // The win already stored 4 here. The button moves only the selected level, from 3 to 4.
    EXPECT_EQ(key(keys::LevelOpen), 4);
    EXPECT_EQ(key(keys::LevelNo), 4);
    EXPECT_EQ(engine().scenes().activeName(), "Objective_Scene");
    // The win froze the clock at 0. By the time the briefing scene is active it runs at normal
    // speed again.
    EXPECT_FLOAT_EQ(engine().time().timeScale, 1.0f);
}

TEST_F(LevelPlay, ReplayingAnEarlierLevelPaysButUnlocksNothing) {
    // Level 2 is played with five levels open. Winning it would open level 3, which is below the
    // stored 5, so the stored count must not drop.
    startLevel(2, 5);
    EnemyRobotScript::enemyDead = 3;
    controller().CheckWin();
    frames(1);
    EXPECT_EQ(key(keys::TotalCash), 200);
    EXPECT_EQ(key(keys::LevelOpen), 5);
    tap("OnButtonNextLevel");
    // The button goes to the level after the one played, 2 + 1 = 3, and not to the furthest open
    // level.
    EXPECT_EQ(key(keys::LevelNo), 3);
    EXPECT_EQ(key(keys::LevelOpen), 5);
}

TEST_F(LevelPlay, NextLevelAfterLevelTenOnlyOpensLevelSelection) {
    startLevel(10, 10);
    EnemyRobotScript::enemyDead = 7;
    controller().CheckWin();
    // Checked before the button is tapped, because loading level selection changes this value.
    EXPECT_EQ(key(keys::LevelOpen), 11);
    frames(1);
    tap("OnButtonNextLevel");
    EXPECT_EQ(engine().scenes().activeName(), "Level_Selection");
    // There is no level 11 to select, so the chosen level stays at 10.
    EXPECT_EQ(key(keys::LevelNo), 10);
    EXPECT_FLOAT_EQ(engine().time().timeScale, 0.0f) << "left frozen on the way to level selection";
    // Level selection puts the unlock count back into 1..10 when its screen is created.
    EXPECT_EQ(key(keys::LevelOpen), 10);
}

TEST_F(LevelPlay, CallFailThenFailedKeepsTheOtherMessageWhileFrozen) {
    startLevel(1, 1);
    controller().CallFail();
    controller().Failed("You're Drown!\n Start over by pressing the RESTART button");
    // Gives anything CallFail() may have started time to act. The text from Failed() must still
    // stand afterwards, with the clock at 0.
    seconds(3);
    EXPECT_EQ(label("failText"), "You're Drown!\n Start over by pressing the RESTART button");
    EXPECT_TRUE(active("FailedPanel"));
    EXPECT_FLOAT_EQ(engine().time().timeScale, 0.0f);
}

TEST_F(LevelPlay, CrashShowsTheCrashPanelAndLeavesTheFailTextAlone) {
    startLevel(1, 1);
    controller().Crashed();
    EXPECT_TRUE(active("CrashPanel"));
    // A crash has its own panel, so the text that Failed() fills in stays empty.
    EXPECT_EQ(label("failText"), "");
    EXPECT_TRUE(log().contains(LogLevel::Info, "in Crash"));
}

TEST_F(LevelPlay, APlayerFoundBelowTheWorldHasCrashedWhateverTheTriggerSaw) {
    startLevel(1, 1);
    // Far below the kill zone's trigger: only the body's height can tell it fell out.
    object("PlayerRobot").transform().setPosition({0, -1000, 0});
    // The test never calls Crashed() itself: the running frames must notice the height and bring
    // up the panel.
    frames(2);
    EXPECT_TRUE(active("CrashPanel"));
}

TEST_F(LevelPlay, PauseFreezesClockAndElapsedTimeAndResumeShowsControlsByForm) {
    startLevel(1, 1);
    frames(50);
    tap("OnButtonPause");
    EXPECT_TRUE(active("PausePanel"));
    EXPECT_FALSE(active("roboControls"));
    EXPECT_FLOAT_EQ(engine().time().timeScale, 0.0f);
    // Both values are taken after the pause, so any change during the next 60 seconds would mean
    // that the level is still counting.
    std::string clock = label("timeText");
    float elapsed = controller().myTime;
    seconds(60);
    EXPECT_EQ(label("timeText"), clock);
    EXPECT_FLOAT_EQ(controller().myTime, elapsed);

    tap("OnButtonResumeLevel");
    EXPECT_FALSE(active("PausePanel"));
    EXPECT_TRUE(active("roboControls")) << "robot controls come back at once";
    EXPECT_TRUE(active("gameControls"));

    // In car form the common controls come after 0.3 s and the car's after 0.6 s of game time.
    tap("OnButtonPause");
    // Set between pause and resume because the resume button decides by this value: 1 is the robot
    // form, whose controls return at once, and 2 the car, whose controls return in two steps.
    GamePlayUIController::check = 2;
    tap("OnButtonResumeLevel");
    EXPECT_FALSE(active("gameControls"));
    // Just past the first step at 0.3 s. The further 0.3 s below makes 0.62 s, just past the
    // second step at 0.6 s, so each set of controls is checked on its own.
    seconds(0.32);
    EXPECT_TRUE(active("gameControls"));
    EXPECT_FALSE(active("CarControls"));
    seconds(0.3);
    EXPECT_TRUE(active("CarControls"));
    EXPECT_FALSE(active("roboControls"));
    EXPECT_TRUE(log().contains(LogLevel::Error, "check _value:2"));
}

TEST_F(LevelPlay, BackKeyPauses) {
    startLevel(1, 1);
    // Press and release are queued together and handled in a single frame. Even so short a tap
    // must pause the game.
    input().queueKey(Key::Escape, true);
    input().queueKey(Key::Escape, false);
    frames(1);
    EXPECT_TRUE(active("PausePanel"));
    EXPECT_TRUE(hud().isPaused);
}

TEST_F(LevelPlay, TimerCountsDownAndTimeOverRunsOnce) {
    startLevel(1, 1);
    // The label shows whole seconds left, rounded down: slightly under 580 after the first frame
    // reads 579.
    EXPECT_EQ(label("timeText"), "579/580");
    // Less than one frame's worth of time, so the next frame takes the timer past zero. The label
    // must then read 0 and not a negative number.
    TimeController::timeToCompleteLevel = 0.01f;
    frames(1);
    EXPECT_EQ(label("timeText"), "0/580");
    EXPECT_TRUE(active("TimeOverPanel"));
    EXPECT_TRUE(TimeController::isTimeOver);
    EXPECT_FLOAT_EQ(engine().time().timeScale, 0.0f);
    // Counted after the time-over steps have run, so a second run would show up as an extra clip.
    size_t fails = audio().playedClips().size();
    // Hiding the panel and restarting the clock undoes the visible effects while isTimeOver stays
    // set. If the steps could run twice, these five frames would bring the panel back.
    object("TimeOverPanel").setActive(false);
    engine().time().timeScale = 1;
    frames(5);
    EXPECT_FALSE(active("TimeOverPanel")) << "the time-over steps run once";
    EXPECT_EQ(audio().playedClips().size(), fails);
}

TEST_F(LevelPlay, LevelZeroStoresOneAndReloads) {
    setKeyValue(keys::LevelNo, 0);
    load("Game_Play");
    // Levels count from 1, so the first frame replaces the 0 and asks for the scene again. The
    // second frame lets the reloaded scene start on level 1.
    frames(1);
    EXPECT_EQ(key(keys::LevelNo), 1);
    frames(1);
    EXPECT_TRUE(active("Level1"));
    EXPECT_EQ(label("timeText"), "579/580");
}

TEST_F(LevelPlay, RestartResetsKillsHealthFormAndLevelTime) {
    startLevel(2, 2);
    frames(100);
    // These static values outlive a scene change, so each is moved away from its starting value
    // (0, 100 and 1) to show that something really resets it.
    EnemyRobotScript::enemyDead = 2;
    HurdleDetection::health = 40;
    GamePlayUIController::check = 2;
    tap("OnButtonPause");
    tap("OnButtonRestartLevel");
    EXPECT_EQ(engine().scenes().activeName(), "Objective_Scene");
    // Health is restored by the restart itself, before the level is loaded. Kills and form are
    // checked only once the level has started again.
    EXPECT_EQ(HurdleDetection::health, 100);
    frames(1);  // the briefing starts and unfreezes the game
    load("Game_Play");
    frames(1);
    EXPECT_EQ(EnemyRobotScript::enemyDead, 0);
    EXPECT_EQ(GamePlayUIController::check, 1);
    // Level 2 has 180 seconds. The full time is back, without the 100 frames played before the
    // restart.
    EXPECT_EQ(label("timeText"), "179/180");
}

TEST_F(LevelPlay, LevelsStartAtTheirOwnStartPoints) {
    glm::vec3 first, second;
    startLevel(1, 1);
    // Positions are copied out, because starting level 9 replaces the scene and this robot with
    // it.
    first = object("PlayerRobot").transform().position();
    startLevel(9, 9);
    second = object("PlayerRobot").transform().position();
    EXPECT_GT(glm::distance(first, second), 1.0f);
    // The robot is a dynamic body: after a frame gravity has had one step at it.
    glm::vec3 start = object("StartPoint9").transform().position();
    // Only x and z are held to the tight tolerance. Height gets its own, looser check because of
    // the fall.
    EXPECT_NEAR(glm::distance(glm::vec2(second.x, second.z), glm::vec2(start.x, start.z)), 0.0f, 1e-3);
    EXPECT_NEAR(second.y, start.y, 0.05f);
}

TEST_F(LevelPlay, TiltResetStandsTheRobotUpAgainAndOnlyTheCarHasLights) {
    startLevelPastOpening(1, 1);
    GameObject& robot = hud().Shark.get();
    // Turns the robot about all three axes. The check after the reset compares with no rotation at
    // all, so the heading of 60 has to go along with the tilt.
    robot.transform().setLocalRotation(eulerToQuat({35, 60, 20}));
    EXPECT_FALSE(active("OnBtnLightPress")) << "the robot has no lights";
    tap("OnBtnReset");
    EXPECT_LT(angleBetween(robot.transform().localRotation(), glm::quat(1, 0, 0, 0)), 0.5f);
}

}  // namespace
}  // namespace rm::test
