/*
 * Takes the locked enemy once, at start, so later lock changes do not redirect the shot. Each
 * physics step then rotates the velocity towards that enemy until it is gone or dead.
 */
#include "game/player/homing.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/math/space.h"
#include "engine/physics/rigid_body.h"
#include "game/player/enemy_targets.h"
#include "game/player/lock_on.h"

namespace rm {

void Homing::start() {
    if (const LockOn* lock = LockOn::of(world())) target_ = lock->locked();
}

void Homing::fixedUpdate() {
    GameObject* enemy = target_.tryGet();
    if (!enemy || !isLivingEnemy(*enemy)) return;
    RigidBody& body = gameObject().requireComponent<RigidBody>();
    const glm::vec3 velocity = body.velocity();
    const glm::vec3 to = aimCentreOf(*enemy) - transform().position();
    // A zero vector has no direction to measure or normalise.
    if (glm::length(velocity) < 1e-3f || glm::length(to) < 1e-3f) return;
    const float off = angleBetween(velocity, to);
    if (off > giveUpAngle || off < 1e-3f) return;
    // Capping the step at the remaining angle keeps the shot from swinging past its enemy.
    const float step = std::min(off, turnRate * static_cast<float>(Time::kFixedStep));
    body.setVelocity(angleAxis(step, glm::normalize(glm::cross(velocity, to))) * velocity);
}

}  // namespace rm
