/*
 * Drives the gameplay HUD from the form flag and the state of the panels. awake() sets the robot
 * form, start() resets the shared statics and shows the matching controls, and update() refreshes
 * the labels and polls the back key. The buttons go through the hud:: functions, whose result
 * tells whether this HUD may change its own state.
 */
#include "game/level/game_play_ui_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/math/space.h"
#include "engine/ui/text_label.h"
#include "game/enemies/enemy_robot_script.h"
#include "game/level/hurdle_detection.h"
#include "game/level/hud_actions.h"
#include "game/level/progress_keys.h"

namespace rm {

int GamePlayUIController::check = 0;
bool GamePlayUIController::isTime = false;
bool GamePlayUIController::isStart = false;

void GamePlayUIController::awake() {
    lvlNo = getKey(engine(), keys::LevelNo);
    // Set in awake() because ShowControls(), reached from start(), chooses by it; a car form left
    // over from the last level would otherwise carry on.
    check = 1;
}

// Health and kill count are statics that outlive a scene load, so each level has to reset them.
void GamePlayUIController::start() {
    AllStaticZero();
    Starter();
    EnemyRobotScript::enemyDead = 0;
    HurdleDetection::health = 100;
}

void GamePlayUIController::Starter() {
    lvlNo = getKey(engine(), keys::LevelNo);
    ShowControls();
    isTime = true;
    // Lets GamePlayController add up the play time; pausing clears isTime but not this flag.
    isStart = true;
}

void GamePlayUIController::AllStaticZero() { HurdleDetection::health = 100; }

void GamePlayUIController::HideControls() {
    SharkControls->setActive(false);
    gameControls->setActive(false);
    roboControls->setActive(false);
    CarControls->setActive(false);
}

void GamePlayUIController::ShowControls() {
    logError("check _value:" + std::to_string(check));
    if (hud::levelEnded(*allPanels)) return;
    if (check == 1)
        ShowRoboControls();
    else if (check == 2)
        startSequence(ShowControl2(), "ShowControl2");
}

void GamePlayUIController::ShowRoboControls() {
    SharkControls->setActive(false);
    gameControls->setActive(true);
    roboControls->setActive(true);
}

// The level can end during either wait, so the panels are checked again after each one; without
// that the controls would appear over a result panel.
Sequence GamePlayUIController::ShowControl2() {
    co_await wait(0.3);
    if (hud::levelEnded(*allPanels)) co_return;
    gameControls->setActive(true);
    co_await wait(0.3);
    if (hud::levelEnded(*allPanels)) co_return;
    CarControls->setActive(true);
    roboControls->setActive(false);
    SharkControls->setActive(false);
}

void GamePlayUIController::update() {
    lvlNo = getKey(engine(), keys::LevelNo);
    // Children are in level order, level 1 at child 0; a number outside 1..10 has no image.
    if (lvlNo >= 1 && lvlNo <= 10) lvlsImages->transform().child(lvlNo - 1).gameObject().setActive(true);
    cashText->setText(std::to_string(getKey(engine(), keys::TotalCash)));
    // The back key pauses, as a phone player expects from a running level; a finished level
    // has no pause button.
    if (!isPaused && engine().input().backKeyUp()) OnButtonPause();
    if (GameObject* pause = pauseButton.tryGet()) pause->setActive(!hud::levelEnded(*allPanels));
}

void GamePlayUIController::click() {
    gameObject().requireComponent<AudioSource>().playOneShot(btnPress);
}

void GamePlayUIController::OnButtonPause() {
    // Refused once a result panel is up, and then the flags and controls stay as they are.
    if (!hud::pause(engine(), *allPanels)) return;
    click();
    isPaused = true;
    isTime = false;
    HideControls();
}

void GamePlayUIController::OnButtonResumeLevel() {
    // Time runs again before ShowControls() is called, which matters because its car sequence
    // waits in game time.
    if (!hud::resume(engine(), *allPanels)) return;
    click();
    isPaused = false;
    isTime = true;
    ShowControls();
}

void GamePlayUIController::OnButtonMainMenu() {
    click();
    hud::toMenu(engine(), "Start_menu");
}

void GamePlayUIController::OnButtonRestartLevel() {
    hud::restart(engine());
    AllStaticZero();
    click();
}

void GamePlayUIController::OnButtonNextLevel() {
    // False means the choice of levels was loaded instead of the next level, so the click and the
    // health reset are skipped.
    if (!hud::nextLevel(engine(), *allPanels, lvlNo)) return;
    click();
    AllStaticZero();
}

void GamePlayUIController::OnBtnLightPress() { hud::toggleVanLights(world(), isPressed); }

void GamePlayUIController::OnBtnReset() { hud::resetTilt(transform(), *Shark); }

}  // namespace rm
