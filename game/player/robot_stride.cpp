/*
 * Turns whatever moved the robot since the last frame into a checked step and a leg swing. Each
 * update compares the transform with last_, shortens the move at a steep blocker and feeds the
 * ground really covered into the gait. last_ holds the corrected place, and onEnable refreshes it
 * so that time spent hidden does not count as a step.
 */
#include "game/player/robot_stride.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/math/interpolation.h"
#include "engine/math/space.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace rm {

namespace {
constexpr float kTeleport = 2.0f;   // farther in one frame: put there (a switch, a start point), not a step
constexpr float kSkin = 0.02f;      // the body overlaps a wall this much, so the contact is reported
constexpr float kWalkable = 0.5f;   // surfaces whose normal rises more than this are slopes to climb
}  // namespace

void RobotStride::onEnable() {
    last_ = transform().position();
    if (auto* body = gameObject().getComponent<RigidBody>()) {
        body->setVelocity(glm::vec3(0));
        body->setAngularVelocity(glm::vec3(0));
    }
}

// Only the horizontal part is cut; to.y passes through unchanged, so falling and climbing go on.
glm::vec3 RobotStride::keepOutOfWalls(glm::vec3 from, glm::vec3 to) {
    glm::vec3 step(to.x - from.x, 0, to.z - from.z);
    float length = glm::length(step);
    if (length < 1e-5f || length > kTeleport) return to;
    glm::vec3 dir = step / length;
    glm::vec3 origin = from + glm::vec3(0, probeHeight, 0);
    for (const RaycastHit& hit : PhysicsWorld::of(engine()).raycastAll(origin, dir, length + radius, blockers)) {
        if (hit.normal.y > kWalkable || hit.rigidbody == gameObject().getComponent<RigidBody>()) continue;
        // With radius 0.45, a hit at 0.60 allows 0.60 - 0.45 + 0.02 = 0.17. Since length only
        // shrinks, the nearest wall wins in whatever order the hits come.
        float allowed = std::fmax(0.0f, hit.distance - radius + kSkin);
        if (allowed < length) {
            length = allowed;
            to = glm::vec3(from.x, to.y, from.z) + dir * length;
        }
    }
    return to;
}

void RobotStride::update() {
    const float dt = engine().time().deltaTime;
    glm::vec3 here = keepOutOfWalls(last_, transform().position());
    if (here != transform().position()) transform().setPosition(here);
    glm::vec2 step(here.x - last_.x, here.z - last_.z);
    last_ = here;
    float covered = glm::length(step);
    if (covered > kTeleport) covered = 0;
    // One stepLength adds half a turn of phase, so two steps, 2.4 units by default, make a full
    // swing.
    phase_ = std::fmod(phase_ + covered / stepLength * 3.14159265f, 6.2831853f);
    const bool walking = dt > 0 && covered / dt > 0.3f;
    amount_ = moveTowards(amount_, walking ? 1.0f : 0.0f, dt * 5);
    const float a = std::sin(phase_) * swing * amount_;
    legL->transform().setLocalRotation(eulerToQuat({a, 0, 0}));
    legR->transform().setLocalRotation(eulerToQuat({-a, 0, 0}));
}

}  // namespace rm
