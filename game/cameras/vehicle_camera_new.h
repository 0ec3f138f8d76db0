#pragma once
// The reduced chase camera: the same chase as VehicleCamera with a yaw offset, and a switch-off
// counter shared by every instance for the rest of the run. R reloads the scene, C switches off.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/layers.h"

namespace rm {

class VehicleCameraNew : public Component {
public:
    Ref<GameObject> target{"target"};  ///< what the camera chases
    float smooth = 0.3f;                ///< heading spring smoothing time, seconds
    float distance = 5;                 ///< longest distance from the chase point
    float height = 1;                   ///< chase point above the target's position
    float Angle = 20;                   ///< fixed pitch, degrees down
    float yRotation = 0;                ///< yaw offset on the target's heading
    LayerMask lineOfSightMask;          ///< layers that block the view; empty: none
    float yVelocity = 0;                ///< heading spring velocity, degrees per second
    /// Shared by every instance and never reset: any value but 0 freezes them all.
    static int Switch;

    void update() override;

    /// Switches every chase camera of this kind off for the rest of the run.
    void CameraSwitch() { ++Switch; }
    /// Distance from `targetPoint` along `direction` at which the camera still sees it.
    float AdjustLineOfSight(glm::vec3 targetPoint, glm::vec3 direction);
};

}  // namespace rm
