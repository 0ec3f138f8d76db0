#include "game/cameras/follow_camera_keys.h"

#include "engine/core/engine.h"
#include "game/cameras/camera_switch.h"
#include "game/cameras/vehicle_camera.h"

namespace rm {

void FollowCameraKeys::update() {
    // The chase camera reads the same keys itself while it runs.
    if (auto* chase = gameObject().getComponent<VehicleCamera>(); chase && chase->enabled()) return;
    // Paused, the pause panel has the keys.
    if (engine().time().timeScale == 0) return;
    Input& in = engine().input();
    if (in.keyDown(Key::R)) engine().scenes().reloadActive();
    if (in.keyDown(Key::C)) gameObject().requireComponent<CameraSwitch>().SwitchCamera();
}

}  // namespace rm
