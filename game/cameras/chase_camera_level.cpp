#include "game/cameras/chase_camera_level.h"

#include "engine/core/engine.h"
#include "game/cameras/smooth_follow.h"
#include "game/cameras/vehicle_camera.h"
#include "game/level/progress_keys.h"
#include "game/player/car_transformation.h"
#include "game/player/robot_transformation.h"
#include "game/player/shown_form_turn.h"

namespace rm {

void ChaseCameraLevel::start() {
    const bool chaseLevel = getKey(engine(), keys::LevelNo) == level;
    follow->setEnabled(!chaseLevel);
    chase->setEnabled(chaseLevel);
    for (auto& o : followOnly) o->setActive(!chaseLevel);
    for (auto& o : chaseOnly) o->setActive(chaseLevel);
    shownTurn->setEnabled(chaseLevel);
    if (!chaseLevel) return;
    // The animated switcher has no car of its own: it takes the one the player chose.
    if (!RobotTransformation::instance) throw MissingReference("RobotTransformation.instance");
    carSwitch->car = RobotTransformation::instance->Car;
    shownTurn->car = RobotTransformation::instance->Car;
}

}  // namespace rm
