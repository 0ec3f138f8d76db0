/*
 * Eases the camera's heading and height towards its target's, holding the horizontal distance
 * fixed and reading the current values back from its own transform each frame.
 */
#include "game/cameras/smooth_follow.h"

#include "engine/core/engine.h"
#include "engine/math/interpolation.h"
#include "engine/math/space.h"

namespace rm {

void SmoothFollow::lateUpdate() {
    GameObject* followed = target.tryGet();
    if (!followed || followed->destroying()) return;
    const Transform& tar = followed->transform();
    const float dt = engine().time().deltaTime;

    const glm::vec3 targetPosition = tar.position();
    const float wantedHeading = yawOf(tar.rotation()) + yRotation;
    const float wantedHeight = targetPosition.y + height;
    float heading = yawOf(transform().rotation());
    float currentHeight = transform().position().y;

    // deltaAngle keeps an exact half turn at +180, so the camera always turns the short way.
    heading += deltaAngle(heading, wantedHeading) * clamp01(rotationDamping * dt);
    // Clamped to 1, a long frame lands on the wanted height instead of overshooting; at damping 2
    // and dt 0.02 it covers 4% of the gap.
    currentHeight += (wantedHeight - currentHeight) * clamp01(heightDamping * dt);

    glm::vec3 position = targetPosition - forwardOf(yawRotation(heading)) * distance;
    position.y = currentHeight;
    transform().setPosition(position);
    // Facing the target from straight behind gives the yaw just used, which the next frame starts
    // from.
    transform().lookAt(targetPosition, kWorldUp);
}

}  // namespace rm
