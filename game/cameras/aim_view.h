#pragma once
// "DRAG TO AIM" turns the view, so that whatever the player drags onto the screen's centre (the
// reticle) is what the light shots converge on. The drag turns the gun HUD's gun (the parent of
// the active aim marker tagged "BulletRef"); each late step this lays that frame's turn on the main
// camera: its yaw onto the follow camera's yaw offset, which eases it in, its pitch onto a tilt of
// the camera's own look. The cameras look down at the form they follow, so every view also tilts
// up by a resting amount, less (or down) where the form on show (the active object tagged
// "Player") would leave the picture. The gun's mount turns back by the gun's whole turn, so the gun on show and
// its marker keep pointing along the view. Sits on the main camera after its follow and chase
// cameras, so it runs after them.
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"

namespace rm {

class AimView : public Component {
public:
    float lowestPitch = -20;   ///< degrees the drag, or the resting tilt, may tilt the view down
    float highestPitch = 40;   ///< degrees it may tilt it up
    float restingPitch = 12;   ///< degrees every view tilts up before the drag's own tilt
    /// Share of half the picture's height from its middle within which the resting tilt keeps
    /// the form on show.
    float formInPicture = 0.85f;

    void lateUpdate() override;

    /// The drag's own tilt, degrees, up positive.
    float pitch() const { return pitch_; }

private:
    void takeDragTurn();
    float restingTilt(glm::quat look) const;

    float pitch_ = 0;
    const Transform* gun_ = nullptr;       // the gun whose turn was read last
    glm::quat gunTurn_{1, 0, 0, 0};        // its local rotation then
    // The camera's look before and after the latest tilt: when nothing has posed the camera since,
    // the tilt is laid on the same look again rather than on top of itself.
    glm::quat untilted_{1, 0, 0, 0};
    glm::quat tilted_{1, 0, 0, 0};
};

}  // namespace rm
