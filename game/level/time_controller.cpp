/*
 * Runs the level clock from a limit looked up by level number. Starting the component finds the
 * camera's audio and the HUD script, then loads the limit; each frame spends game time, ends the
 * level once when the time is used up, and rewrites the label. The time left and the time-over
 * flag are static, so they outlive the component and are reset on each start.
 */
#include "game/level/time_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/ui/text_label.h"
#include "game/level/game_play_ui_controller.h"
#include "game/level/hud_actions.h"
#include "game/level/progress_keys.h"

namespace rm {

float TimeController::timeToCompleteLevel = 0;
bool TimeController::isTimeOver = false;

void TimeController::start() {
    GameObject* camera = world().findWithTag("MainCamera");
    mainCamAudio = camera ? camera->getComponent<AudioSource>() : nullptr;
    GameObject* hud = world().findWithTag("GameControllerUI");
    gpuicScript = hud ? hud->getComponent<GamePlayUIController>() : nullptr;
    Starter();
}

void TimeController::Starter() {
    lvlNo = getKey(engine(), keys::LevelNo);
    // Levels count from 1: level 1 reads entry 0, 580 seconds. A level outside 1 to 10 makes at()
    // throw.
    timeToCompleteLevel = static_cast<float>(timeToCompleteLevels.at(lvlNo - 1));
    isTimeOver = false;
}

void TimeController::update() {
    if (!GamePlayUIController::isTime) return;
    if (timeToCompleteLevel >= 0) timeToCompleteLevel -= engine().time().deltaTime;
    // The flag lets these steps run once, since the time left stays below zero afterwards.
    if (timeToCompleteLevel < 0 && !isTimeOver && !hud::levelEnded(*allPanels)) {
        allPanels->transform().child(3).gameObject().setActive(true);
        mainCamAudio->stop();
        mainCamAudio->playOneShot(failSound);
        gpuicScript->HideControls();
        isTimeOver = true;
        engine().time().timeScale = 0;
    }
    // The cast drops the fraction, so 12.9 seconds shows as 12 and a final -0.01 as 0.
    timeText->setText(std::to_string(static_cast<int>(timeToCompleteLevel)) + "/" +
                      std::to_string(timeToCompleteLevels.at(lvlNo - 1)));
}

}  // namespace rm
