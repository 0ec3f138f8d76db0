// A finished level stays finished: on every result panel the pause button and the gun HUD's
// controls are gone, the back key and the resume handlers leave the game frozen, and no later win
// check, failure or crash counts.
#include <gtest/gtest.h>

#include <functional>

#include "engine/input/input.h"
#include "engine/ui/tap.h"
#include "game/enemies/enemy_robot_script.h"
#include "game/level/game_play_controller.h"
#include "game/level/game_play_ui_controller.h"
#include "game/level/game_play_ui_controller2.h"
#include "game/level/progress_keys.h"
#include "game/level/time_controller.h"
#include "tests/engine/storage/lock_holder.h"
#include "tests/support/game_fixture.h"

namespace rm::test {
namespace {

// Ends a running level in each of four ways and checks that nothing brings it back to play or pays
// for it again. Each test starts level 1 past its opening view, brings about an ending through the
// controller or the static counters, runs a frame and then tries the ways out. The last test lets
// another connection write the same settings during a win and reads the merged result from disk.
class FinishedLevel : public GameFixture {
protected:
    GamePlayController& controller() { return object("GameController").requireComponent<GamePlayController>(); }
    GamePlayUIController& hud() { return object("GamePlayUIController").requireComponent<GamePlayUIController>(); }
    GamePlayUIController2& gunHud() {
        return object("GamePlayUIController2").requireComponent<GamePlayUIController2>();
    }
    // Press and release are queued together, and the frames after them give both HUDs the chance
    // to react.
    void pressBack() {
        input().queueKey(Key::Escape, true);
        input().queueKey(Key::Escape, false);
        frames(2);
    }
};

// One way to end a level, paired with the panel it must bring up.
struct Ending {
    const char* panel;
    std::function<void(FinishedLevel&, GamePlayController&)> end;
};

const Ending kEndings[] = {
    {"FailedPanel", [](FinishedLevel&, GamePlayController& c) { c.Failed("Mission Failed"); }},
    {"WinPanel",
     [](FinishedLevel&, GamePlayController& c) {
         // CheckWin goes by the static count of dead enemies, so level 1 is won by setting it to
         // that level's total, at index 0.
         EnemyRobotScript::enemyDead = GamePlayController::kEnemyTotals[0];
         c.CheckWin();
     }},
    {"TimeOverPanel", [](FinishedLevel&, GamePlayController&) { TimeController::timeToCompleteLevel = 0.01f; }},
    {"CrashPanel", [](FinishedLevel&, GamePlayController& c) { c.Crashed(); }},
};

TEST_F(FinishedLevel, NoResultPanelCanBeResumed) {
    for (const Ending& ending : kEndings) {
        SCOPED_TRACE(ending.panel);
        startLevelPastOpening(1, 1);
        // The controls must be up before the ending, or finding them gone afterwards would prove
        // nothing.
        ASSERT_TRUE(active("OnButtonPause"));
        ASSERT_TRUE(active("OnBtnNextGun"));
        ending.end(*this, controller());
        // Running out of time needs this frame: its entry only sets the clock to 0.01 seconds,
        // while the others call the controller directly.
        frames(1);
        ASSERT_TRUE(active(ending.panel));
        EXPECT_FALSE(active("OnButtonPause"));
        EXPECT_FALSE(active("OnBtnNextGun"));
        EXPECT_FALSE(active("OnButtonMainMenu6"));
        EXPECT_FALSE(active("touchField"));

        pressBack();
        EXPECT_FALSE(active("PausePanel")) << "the back key belongs to the result panel";
        EXPECT_FALSE(tapObject(engine(), "OnButtonResumeLevel"));
        // The buttons are out of reach now, so the handlers of both HUDs are called directly: each
        // has to refuse by itself.
        hud().OnButtonPause();
        hud().OnButtonResumeLevel();
        gunHud().OnButtonResumeLevel();
        EXPECT_FALSE(active("PausePanel"));
        EXPECT_FLOAT_EQ(engine().time().timeScale, 0.0f);
        EXPECT_FALSE(active("OnBtnNextGun"));
        // A second for anything delayed to replace the panel.
        seconds(1);
        EXPECT_TRUE(active(ending.panel));
    }
}

TEST_F(FinishedLevel, AWinCheckAfterTimeOverPaysNothing) {
    startLevelPastOpening(1, 1);
    // A known balance, so that any payout would show.
    setKeyValue(keys::TotalCash, 500);
    TimeController::timeToCompleteLevel = 0.01f;
    frames(1);
    ASSERT_TRUE(active("TimeOverPanel"));
    // The win condition is fully met here; only the level being finished already keeps CheckWin
    // from paying.
    EnemyRobotScript::enemyDead = GamePlayController::kEnemyTotals[0];
    controller().CheckWin();
    controller().Failed("Mission Failed");
    controller().Crashed();
    EXPECT_FALSE(active("WinPanel"));
    EXPECT_FALSE(active("FailedPanel"));
    EXPECT_FALSE(active("CrashPanel"));
    EXPECT_EQ(key(keys::TotalCash), 500);
    EXPECT_EQ(key(keys::LevelOpen), 1);
}

// Two games on one data directory both win level 1: the other one's win is committed before ours
// is written, or while ours waits for its lock. Both wins' cash counts, and level 2 (not 3) opens.
TEST_F(FinishedLevel, TwoGamesWinningLevelOneAtOnceKeepBothWinsAndOpenLevelTwoOnce) {
    for (bool whileOursWaits : {false, true}) {
        SCOPED_TRACE(whileOursWaits ? "the other commits while our win waits for its lock" : "the other commits first");
        setKeyValue(keys::TotalCash, 0);
        setKeyValue(keys::LevelCash, 0);
        startLevelPastOpening(1, 1);
        // CheckWin has to return while the other game still holds the lock, because other.tick()
        // comes only after it on this same thread.
        store().waitForLocks(false);
        // The other game's win: 200 in both cash keys and level 2 open. The last argument is 1
        // when the commit waits for the tick() below, and 0 when it comes without one.
        LockHolder other(dataDir() + "/" + SettingsStore::kFileName,
                         "UPDATE settings SET value = CASE key WHEN 'LevelOpen' THEN 2 ELSE 200 END "
                         "WHERE key IN ('TotalCash', 'LevelCash', 'LevelOpen')",
                         whileOursWaits ? 1 : 0);
        if (!whileOursWaits) {
            ASSERT_TRUE(other.waitReleased());
        }
        EnemyRobotScript::enemyDead = GamePlayController::kEnemyTotals[0];
        controller().CheckWin();
        ASSERT_TRUE(active("WinPanel"));
        other.tick();
        ASSERT_TRUE(other.waitReleased());
        // Our win may still be pending after the lock is released; the flush has to get it to disk
        // before the file is read.
        EXPECT_TRUE(store().flush());
        // A second store on the same directory reads what was committed, not what our store holds
        // in memory.
        auto disk = SettingsStore::open(dataDir());
        // 200 from the other game + 200 from ours; 200 alone would mean that one win overwrote the
        // other. LevelOpen does not add up like this, as both wins open the same level.
        EXPECT_EQ(disk->getInt(keys::TotalCash, 0), 400);
        EXPECT_EQ(disk->getInt(keys::LevelCash, 0), 400);
        EXPECT_EQ(disk->getInt(keys::LevelOpen, 0), 2);
        // Waiting is switched back on before the next round starts a level.
        store().waitForLocks(true);
    }
}

}  // namespace
}  // namespace rm::test
