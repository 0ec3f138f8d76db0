#pragma once
// "DRAG TO AIM" turns the view, so that whatever the player drags onto the screen's centre (the
// reticle) is what the light shots converge on. The drag turns the gun HUD's gun (the parent of
// the active aim marker tagged "BulletRef"); each late step this lays that frame's turn on the main
// camera: its yaw onto the follow camera's yaw offset, which eases it in, its pitch onto a tilt of
// the camera's own look, held within limits and never so far that the form on show (the active
// object tagged "Player") leaves the picture. The gun's mount turns back by the gun's whole turn,
// so the gun on show and its marker keep pointing along the view. Sits on the main camera after
// its follow and chase cameras, so it runs after them.
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"

namespace rm {

class AimView : public Component {
public:
    float lowestPitch = -20;   ///< degrees the view may tilt below where the camera looks
    float highestPitch = 40;   ///< degrees it may tilt above
    /// The tilt a level starts with: the cameras look down at the form, the reticle should look
    /// out ahead, where the eagles fly.
    float startPitch = 12;
    /// Share of half the picture's height the form on show may sit from its middle, at most.
    float formInPicture = 0.85f;

    void start() override { pitch_ = startPitch; }
    void lateUpdate() override;

    /// The tilt the player asks for, degrees, up positive.
    float pitch() const { return pitch_; }

private:
    void takeDragTurn();
    float allowedTilt(glm::quat look) const;

    float pitch_ = 0;
    const Transform* gun_ = nullptr;       // the gun whose turn was read last
    glm::quat gunTurn_{1, 0, 0, 0};        // its local rotation then
    // The camera's look before and after the latest tilt: when nothing has posed the camera since,
    // the tilt is laid on the same look again rather than on top of itself.
    glm::quat untilted_{1, 0, 0, 0};
    glm::quat tilted_{1, 0, 0, 0};
};

}  // namespace rm
