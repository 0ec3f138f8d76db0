/*
 * Runs the shared chase step each frame while the static Switch is 0, passing a callback that
 * finds how far back the camera may sit.
 */
#include "game/cameras/vehicle_camera_new.h"

#include "engine/core/engine.h"
#include "game/cameras/chase_view.h"

namespace rm {

int VehicleCameraNew::Switch = 0;

void VehicleCameraNew::update() {
    Input& in = engine().input();
    if (in.keyDown(Key::R)) engine().scenes().reloadActive();
    if (in.keyDown(Key::C)) ++Switch;
    // R is read before this exit, so the scene can still be reloaded after the chase is off.
    if (Switch != 0) return;
    ChaseSettings s{smooth, height, Angle, yRotation};
    chaseStep(transform(), target->transform(), yVelocity, s, engine().time().deltaTime,
              [this](glm::vec3 point, glm::vec3 back) { return AdjustLineOfSight(point, back); });
}

float VehicleCameraNew::AdjustLineOfSight(glm::vec3 targetPoint, glm::vec3 direction) {
    return lineOfSight(engine(), targetPoint, direction, distance, lineOfSightMask);
}

}  // namespace rm
