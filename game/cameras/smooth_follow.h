#pragma once
// The level's main camera: behind its target at a horizontal distance and a height, turning with the
// target's heading and rising with it after a lag, always looking at it. Runs in the late step so it
// sees the target where the frame left it. Other components steer it only through its fields.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rm {

class SmoothFollow : public Component {
public:
    Ref<GameObject> target{"target"};  ///< what the camera follows; nothing moves while empty
    float distance = 10;                ///< horizontal distance behind the target
    float height = 5;                   ///< height above the target's position
    float heightDamping = 2;            ///< per second
    float rotationDamping = 3;          ///< per second
    float yRotation = 0;                ///< yaw offset on the target's heading, degrees

    /// Follows `tar` from the next late step (nullptr: stop following).
    void SetTarget(GameObject* tar) { target = tar; }

    void lateUpdate() override;
};

}  // namespace rm
