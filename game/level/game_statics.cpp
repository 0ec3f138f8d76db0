/*
 * Clears state that would otherwise carry over from one run to the next, by assigning the statics
 * of each owner class directly or through that class's own reset function. It touches no stored
 * progress keys itself.
 */
#include "game/level/game_statics.h"

#include "game/ads/ads_plugin.h"
#include "game/ads/interstitial_cap.h"
#include "game/ads/mediation_settings.h"
#include "game/cameras/vehicle_camera_new.h"
#include "game/enemies/enemy_robot_script.h"
#include "game/frontend/level_selection.h"
#include "game/frontend/vehicle_selection.h"
#include "game/level/game_play_ui_controller.h"
#include "game/level/game_play_ui_controller2.h"
#include "game/level/hurdle_detection.h"
#include "game/level/time_controller.h"
#include "game/player/robot_transformation.h"

namespace rm {

void resetGameStatics() {
    // 0 is neither robot nor car; the gameplay HUD's awake sets 1 when a level loads.
    GamePlayUIController::check = 0;
    GamePlayUIController::isTime = false;
    GamePlayUIController::isStart = false;
    GamePlayUIController2::isCarSelected = false;
    EnemyRobotScript::enemyDead = 0;
    HurdleDetection::health = 100;
    TimeController::timeToCompleteLevel = 0;
    TimeController::isTimeOver = false;
    VehicleSelection::vehicle_no = 0;
    LevelSelection::lvlNoS = 0;
    LevelSelection::btnMission = 0;
    // Only the pointer is cleared; the object it referred to is not destroyed here.
    RobotTransformation::instance = nullptr;
    VehicleCameraNew::Switch = 0;
    AdsPlugin::resetStatics();
    InterstitialCap::reset();
    MediationSettings::userConsent = false;
}

}  // namespace rm
