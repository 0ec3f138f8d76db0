/*
 * Runs a level from the stored level number to its end. start() picks the content and places the
 * robot, update() keeps the clock and the kill line, and a win, failure or crash shows a child of
 * allPanels and freezes time. That panel is also the record that the level is over: CheckWin(),
 * Failed() and Crashed() ask hud::levelEnded() before they act. The kill count is a static on
 * EnemyRobotScript, shared with the HUDs, which zero it when they start.
 */
#include "game/level/game_play_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/text_label.h"
#include "game/ads/interstitial_cap.h"
#include "game/cameras/smooth_follow.h"
#include "game/enemies/enemy_robot_script.h"
#include "game/level/game_play_ui_controller.h"
#include "game/level/hud_actions.h"
#include "game/level/level_catalog.h"
#include "game/level/progress_keys.h"

namespace rm {

void GamePlayController::start() {
    Starter();
    // Starter() has asked for another scene, so this one must not count as a started level or use
    // a level number that has no content.
    if (reloading_) return;
    InterstitialCap::noteLevelStarted();
    playerPos();
    GameObject* camera = world().findWithTag("MainCamera");
    // OnCamera() needs the SmoothFollow on this camera, and it ignores a timesClick of 0, hence
    // the 1 below.
    mc = camera;
    timesClick = 1;
}

void GamePlayController::Starter() {
    lvlNo = getKey(engine(), keys::LevelNo);
    if (lvlNo == 0) {
        // Level 0 has no content. Storing 1 before the reload lets every reader of the key start
        // again with a playable number.
        setKey(engine(), keys::LevelNo, 1);
        engine().scenes().reloadActive();
        reloading_ = true;
        return;
    }
    if (!LevelCatalog::shipped().available(lvlNo)) {
        // Whatever led here (the briefing, a reload, a saved number, a direct start), a level
        // whose file failed its checks is never played: back to the choice of levels.
        logWarning("level " + std::to_string(lvlNo) + " cannot be played: " + LevelCatalog::shipped().error(lvlNo));
        engine().scenes().loadScene("Level_Selection");
        reloading_ = true;
        return;
    }
    Transform& content = levelObjects->transform();
    // Everything goes off first so that just one level's content is left on; the children are in
    // level order, level 1 at child 0.
    for (int i = 0; i < content.childCount(); ++i) content.child(i).gameObject().setActive(false);
    content.child(lvlNo - 1).gameObject().setActive(true);
    // The end panels and the pause leave the scale at 0, and hud::restart() does not raise it, so
    // the level sets it running itself.
    engine().time().timeScale = 1;
}

void GamePlayController::playerPos() {
    // Outside 1..10 there is no start point, and the robot stays where the scene put it.
    if (!levelInRange()) return;
    Transform& start = positions.at(lvlNo - 1)->transform();
    PlayerRobot->transform().setPosition(start.position());
    PlayerRobot->transform().setRotation(start.rotation());
}

void GamePlayController::update() {
    if (GamePlayUIController::isStart) {
        myTime += engine().time().deltaTime;
        // Cut to whole seconds: 59.9 is reported as 59.
        ntime = static_cast<int>(myTime);
    }
    if (levelInRange()) totalEnemies = kEnemyTotals.at(lvlNo - 1);
    remainiingEnemies->setText("Remaining Enemies : " + std::to_string(EnemyRobotScript::enemyDead) +
                               "/ " + std::to_string(totalEnemies));
}

// A level ends once: after a result panel is up, no later win check, failure or crash counts.
void GamePlayController::CheckWin() {
    if (hud::levelEnded(*allPanels)) return;
    // Level 1 needs 2 kills, level 10 needs 7; a count already past the total still wins.
    if (levelInRange() && EnemyRobotScript::enemyDead >= kEnemyTotals.at(lvlNo - 1)) {
        Win();
        EnemyRobotScript::enemyDead = 0;
    }
}

void GamePlayController::Win() {
    logInfo("in win");
    mainCamAudio->stop();
    mainCamAudio->playOneShot(winSound);
    // Cash and the unlock belong together: one commit, so a kill or a full disk cannot split them.
    SettingsStore::Batch batch(prefs(engine()));
    addKey(engine(), keys::TotalCash, 200);
    addKey(engine(), keys::LevelCash, 200);
    // Child 2 is among the panels hud::levelEnded() looks at, so from here on a late failure or
    // crash is ignored.
    allPanels->transform().child(2).gameObject().setActive(true);
    pointsText->setText("Points Earned: 200");
    timeText->setText("Time Elapsed: " + std::to_string(ntime) + " sec");
    gpuiScript->HideControls();
    engine().time().timeScale = 0;
    // Still inside the batch, which lasts to the end of the method.
    unlockLevelAfter(engine(), lvlNo);
}

void GamePlayController::Failed(const std::string& msg) {
    if (hud::levelEnded(*allPanels)) return;
    logInfo("in Fail");
    mainCamAudio->stop();
    mainCamAudio->playOneShot(failSound);
    failText->setText(msg);
    allPanels->transform().child(1).gameObject().setActive(true);
    gpuiScript->HideControls();
    engine().time().timeScale = 0;
}

// The level may be won or crashed during the wait; Failed() then finds a result panel up and does
// nothing.
void GamePlayController::CallFail() { startSequence(WaitFail(), "WaitFail"); }

Sequence GamePlayController::WaitFail() {
    co_await wait(1.0);
    Failed("Mission Failed");
}

void GamePlayController::Crashed() {
    if (hud::levelEnded(*allPanels)) return;
    logInfo("in Crash");
    mainCamAudio->stop();
    mainCamAudio->playOneShot(failSound);
    allPanels->transform().child(5).gameObject().setActive(true);
    gpuiScript->HideControls();
    engine().time().timeScale = 0;
}

void GamePlayController::OnCamera() {
    struct Preset {
        float distance, height, yRotation;
    };
    // Rows by timesClick 1..3: car, then robot.
    static constexpr Preset kCar[3] = {{4.81f, 2, -2.4f}, {9.9f, 3.1f, -88}, {11, 2, 0}};
    static constexpr Preset kRobot[3] = {{3.3f, -0.46f, -157.4f}, {2.8f, -0.57f, 112.9f}, {3.04f, 1.16f, 0}};
    // Keeps the index below within the three rows.
    if (timesClick < 1 || timesClick > 3) return;
    // Form flag 2 takes the car rows, any other value the robot's. In the car with timesClick 1
    // the camera gets distance 4.81, height 2 and turn -2.4, and the next press uses row 2.
    const Preset& p = (GamePlayUIController::check == 2 ? kCar : kRobot)[timesClick - 1];
    SmoothFollow& follow = mc->requireComponent<SmoothFollow>();
    follow.distance = p.distance;
    follow.height = p.height;
    follow.yRotation = p.yRotation;
    timesClick = timesClick == 3 ? 1 : timesClick + 1;
}

}  // namespace rm
