#pragma once
// Points a light gun's muzzle at what the reticle points at (AimPoint), so that shots from any
// muzzle converge under the reticle. A point closer ahead of the muzzle than `nearest` (a wall
// against the lens, or something between the camera and the muzzle) is not aimed at: the muzzle
// then looks along the reticle's ray. The weapons launch along the muzzle's forward axis, so the
// shot still leaves from the muzzle. Frame step, before the fire buttons are read.
#include "engine/core/component.h"

namespace rm {

class MuzzleAim : public Component {
public:
    float nearest = 2;  ///< units ahead of the muzzle, along the reticle's ray, it may aim no closer than

    void update() override;
};

}  // namespace rm
