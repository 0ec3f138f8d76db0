#pragma once
// Points a gun's muzzle where the player aims: along the form's heading turned as far as "DRAG TO
// AIM" has turned the gun HUD's gun (the parent of the active aim marker tagged "BulletRef"), bent
// a little towards the nearest living enemy inside a small cone around that line: a few degrees
// across, more up and down (a finger aims across far better than up, and eagles fly high). The weapons launch along the muzzle's forward axis, so
// the shot still leaves from the muzzle. Frame step, before the fire buttons are read.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rm {

class MuzzleAim : public Component {
public:
    float assistCone = 4;     ///< degrees across the aim line within which an enemy draws the shot
    float assistConeUp = 20;  ///< degrees above or below it
    float assistRange = 90;   ///< units; enemies farther away do not

    void update() override;

    /// The enemy the muzzle is drawn to this frame, or nullptr.
    GameObject* assisted() const { return assisted_.tryGet(); }

    /// The nearest living enemy within `acrossDegrees` of `direction` from `from` about the vertical
    /// and `upDegrees` in pitch, no farther than `range`, and the point on it to aim at; nullptr
    /// when there is none.
    static GameObject* pickTarget(World& world, glm::vec3 from, glm::vec3 direction, float acrossDegrees,
                                  float upDegrees, float range, glm::vec3& aimPoint);

private:
    Ref<GameObject> assisted_{"assisted"};
};

}  // namespace rm
