/*
 * Keeps the gun pair, the controls and the police car's sound in step with isCarSelected and the
 * stored "GunSelected". awake() shows the stored gun pair, start() sets the car flag and brings up
 * the controls, and update() turns the car's gun or the robot's aim by the drag. Pausing and
 * leaving the level go through the same hud:: functions as in the gameplay HUD, but isPaused is
 * kept separately here.
 */
#include "game/level/game_play_ui_controller2.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/kit/touch_drag_area.h"
#include "engine/math/space.h"
#include "engine/ui/text_label.h"
#include "game/enemies/enemy_robot_script.h"
#include "game/level/hurdle_detection.h"
#include "game/level/hud_actions.h"
#include "game/level/progress_keys.h"

namespace rm {

bool GamePlayUIController2::isCarSelected = false;

void GamePlayUIController2::awake() {
    lvlNo = getKey(engine(), keys::LevelNo);
    // A stored index outside the list leaves Gun empty, so that every gun below is still hidden.
    const int selected = getKey(engine(), keys::GunSelected);
    Gun = selected >= 0 && selected < 4 ? GunList[static_cast<size_t>(selected)].tryGet() : nullptr;
    for (int i = 0; i < 4; ++i) {
        // One index serves both lists, so a stored 2 shows the third gun on the car and the third
        // on the robot and hides the other three pairs.
        const bool shown = getKey(engine(), keys::GunSelected) == i;
        GunList[static_cast<size_t>(i)]->setActive(shown);
        RoboGunList[static_cast<size_t>(i)]->setActive(shown);
    }
}

void GamePlayUIController2::start() {
    // Has to come before Starter(), whose ShowControls() reads the car flag set here.
    AllStaticZero();
    Starter();
    isCarSelected = true;
    EnemyRobotScript::enemyDead = 0;
    HurdleDetection::health = 100;
}

void GamePlayUIController2::Starter() {
    lvlNo = getKey(engine(), keys::LevelNo);
    // Clears the groups first, since the car controls come up only after their waits.
    HideControls();
    ShowControls();
}

void GamePlayUIController2::AllStaticZero() {
    isCarSelected = true;
    HurdleDetection::health = 100;
}

// Switches the source on and off as a component; policeCar must carry an AudioSource.
void GamePlayUIController2::policeSiren(bool on) { policeCar->requireComponent<AudioSource>().setEnabled(on); }

void GamePlayUIController2::HideControls() {
    CarControls->setActive(false);
    gameControls->setActive(false);
    roboControls->setActive(false);
    policeSiren(false);
}

void GamePlayUIController2::ShowControls() {
    // Checked before the siren, so that a finished level stays silent as well as without controls.
    if (hud::levelEnded(*allPanels)) return;
    policeSiren(true);
    if (isCarSelected)
        startSequence(ShowControl(), "ShowControl");
    else
        ShowRoboControls();
}

void GamePlayUIController2::ShowRoboControls() {
    CarControls->setActive(false);
    gameControls->setActive(true);
    roboControls->setActive(true);
}

// Shared controls come at 0.3 s, the car's at 0.6 s. Each wait is followed by a new check, because
// a result panel may have come up meanwhile.
Sequence GamePlayUIController2::ShowControl() {
    co_await wait(0.3);
    if (hud::levelEnded(*allPanels)) co_return;
    gameControls->setActive(true);
    co_await wait(0.3);
    if (hud::levelEnded(*allPanels)) co_return;
    CarControls->setActive(true);
    roboControls->setActive(false);
}

void GamePlayUIController2::update() {
    lvlNo = getKey(engine(), keys::LevelNo);
    // The gameplay HUD polls the same key. hud::pause() also succeeds when the pause panel is
    // already up, so both HUDs set their own isPaused whichever updates first.
    if (!isPaused && engine().input().backKeyUp()) OnButtonPause();
    cashText->setText(std::to_string(getKey(engine(), keys::TotalCash)));
    // Each pixel of drag turns the aim a tenth of a degree: sideways about its up axis, then
    // up and down about its left axis.
    GameObject& aim = isCarSelected ? Gun.get() : RoboAim.get();
    // Read from the drag area that belongs to the form chosen above, so a drag on the other area
    // has no effect.
    const glm::vec2 drag = isCarSelected ? touchField->delta() : touchFieldRobo->delta();
    // A drag of 50 pixels sideways turns the aim 5 degrees.
    aim.transform().rotateAxis(kWorldUp, 0.1f * drag.x, Space::Self);
    aim.transform().rotateAxis(-kWorldRight, 0.1f * drag.y, Space::Self);
}

void GamePlayUIController2::click() {
    gameObject().requireComponent<AudioSource>().playOneShot(btnPress);
}

void GamePlayUIController2::OnButtonPause() {
    // After a result panel is up this fails, and neither isPaused nor the controls change.
    if (!hud::pause(engine(), *allPanels)) return;
    click();
    isPaused = true;
    HideControls();
}

void GamePlayUIController2::OnButtonResumeLevel() {
    // Restores the time scale first; the car controls shown below wait in game time.
    if (!hud::resume(engine(), *allPanels)) return;
    click();
    isPaused = false;
    ShowControls();
}

void GamePlayUIController2::OnButtonMainMenu() {
    click();
    hud::toMenu(engine(), "Main_Menu");
}

void GamePlayUIController2::OnButtonRestartLevel() {
    hud::restart(engine());
    AllStaticZero();
    click();
}

void GamePlayUIController2::OnButtonNextLevel() {
    // After level 10, or when the next level cannot be played, the choice of levels is loaded and
    // nothing more is done here.
    if (!hud::nextLevel(engine(), *allPanels, lvlNo)) return;
    click();
    AllStaticZero();
}

void GamePlayUIController2::OnBtnLightPress() { hud::toggleVanLights(world(), isPressed); }

void GamePlayUIController2::OnBtnReset() { hud::resetTilt(transform(), *policeCar); }

// Reads the choice back from the store. A value outside 0..3 hides all the guns and leaves Gun as
// it was.
void GamePlayUIController2::GunSelect() {
    for (int i = 0; i < 4; ++i) {
        const size_t at = static_cast<size_t>(i);
        if (getKey(engine(), keys::GunSelected) == i) {
            GunList[at]->setActive(true);
            RoboGunList[at]->setActive(true);
            Gun = GunList[at].tryGet();
        } else {
            GunList[at]->setActive(false);
            RoboGunList[at]->setActive(false);
        }
    }
}

void GamePlayUIController2::OnBtnNextGun() {
    const int current = getKey(engine(), keys::GunSelected);
    // From 2 the choice goes to 3, from 3 back to 0. It must be stored before GunSelect(), which
    // takes the index from the key.
    setKey(engine(), keys::GunSelected, current >= 0 && current < 3 ? current + 1 : 0);
    click();
    GunSelect();
}

}  // namespace rm
