/*
 * Splits driving between two steps. The physics step reads the stick, separates the body's ground
 * velocity into speed along the heading and sideways slip, changes each on its own and writes them
 * back together. The frame step only turns the visible wheels and pivots, using the speed and
 * steering that the physics step stored.
 */
#include "game/player/car_drive.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/kit/virtual_joystick.h"
#include "engine/math/interpolation.h"
#include "engine/math/space.h"
#include "engine/physics/rigid_body.h"
#include "game/player/tyrerotate.h"

namespace rm {

// A car shown again (after a switch) starts at rest instead of with the speed it was hidden at.
void CarDrive::onEnable() {
    forwardSpeed_ = 0;
    steer_ = 0;
    if (auto* body = gameObject().getComponent<RigidBody>()) {
        body->setVelocity(glm::vec3(0));
        body->setAngularVelocity(glm::vec3(0));
    }
}

void CarDrive::fixedUpdate() {
    RigidBody& body = gameObject().requireComponent<RigidBody>();
    const float dt = engine().time().fixedDeltaTime;
    VirtualJoystick* driver = stick.tryGet();
    const float throttle = driver ? driver->y() : 0.0f;
    steer_ = driver ? driver->x() : 0.0f;

    glm::vec3 heading = transform().forward();
    heading.y = 0;
    // A car pointing almost straight up or down has no ground heading to normalize, so its
    // velocities are left alone for this step.
    if (glm::dot(heading, heading) < 1e-6f) return;
    heading = glm::normalize(heading);
    const glm::vec3 v = body.velocity();
    float speed = glm::dot(v, heading);
    glm::vec3 slip = glm::vec3(v.x, 0, v.z) - heading * speed;

    // Within 0.05 of centre the stick counts as released. Forward throttle brakes a car still
    // rolling backwards before it accelerates. Half throttle aims for 13 units per second, gaining
    // 0.24 in a 0.02 second step; a faster car eases down at the rolling rate.
    if (throttle > 0.05f) {
        if (speed < -0.5f) speed = moveTowards(speed, 0.0f, braking * throttle * dt);
        else if (speed < maxSpeed * throttle) speed = std::fmin(speed + acceleration * dt, maxSpeed * throttle);
        else speed = moveTowards(speed, maxSpeed * throttle, rolling * dt);
    } else if (throttle < -0.05f) {
        // The mirror case: throttle is negative here, so its sign is flipped to brake. At -0.5 the
        // reverse limit is -4.
        if (speed > 0.5f) speed = moveTowards(speed, 0.0f, braking * -throttle * dt);
        else speed = std::fmax(speed - acceleration * 0.6f * dt, -reverseSpeed * -throttle);
    } else {
        speed = moveTowards(speed, 0.0f, rolling * dt);
    }
    // A 0.02 second step keeps 82% of the slip. The floor at zero stops a long step from throwing
    // the car sideways the other way.
    slip *= std::fmax(0.0f, 1.0f - grip * dt);
    // The vertical speed is passed through unchanged, so falling and bumps stay with the physics
    // engine.
    body.setVelocity(heading * speed + slip + glm::vec3(0, v.y, 0));

    // A car turns with its wheels rolling: no turning on the spot, the other way in reverse.
    float turn = steer_ * steerRate * clamp01(std::fabs(speed) / fullSteerSpeed);
    body.setAngularVelocity({0, speed < 0 ? -turn : turn, 0});
    forwardSpeed_ = speed;
}

void CarDrive::update() {
    // Speed over radius is the roll in radians per second: 3.8 units per second gives 10, about
    // 573 degrees, scaled here to one frame.
    const float degreesPerFrame = glm::degrees(forwardSpeed_ / wheelRadius) * engine().time().deltaTime;
    for (auto& wheel : wheels)
        if (auto* spin = wheel->getComponent<tyrerotate>()) {
            spin->xRotation = degreesPerFrame;
            spin->yRotation = 0;
        }
    for (auto& pivot : steerPivots) pivot->transform().setLocalRotation(yawRotation(steer_ * steerAngle));
}

}  // namespace rm
