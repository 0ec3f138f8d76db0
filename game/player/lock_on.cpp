/*
 * Picks one enemy per late step by comparing angles from the reticle's ray, with the winner so far
 * tightening the limit for the rest. The result replaces the old lock even when it is null, so a
 * lost enemy is released at once.
 */
#include "game/player/lock_on.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/math/space.h"
#include "engine/physics/physics_world.h"
#include "game/player/aim_point.h"
#include "game/player/enemy_targets.h"

namespace rm {

namespace {

// Nothing but enemies (itself, or one in front of it) stands between `from` and its body's middle.
bool inSight(PhysicsWorld& physics, glm::vec3 from, const EnemyTarget& target, LayerMask blockers) {
    const glm::vec3 to = target.centre - from;
    const auto hit = physics.raycast(from, to, glm::length(to), blockers);
    return !hit || (hit->gameObject && enemyOf(*hit->gameObject));
}

}  // namespace

void LockOn::lateUpdate() {
    const AimPoint* aim = gameObject().getComponent<AimPoint>();
    if (!aim) throw MissingReference("AimPoint");
    const Ray& ray = aim->ray();
    PhysicsWorld& physics = PhysicsWorld::of(engine());
    GameObject* best = nullptr;
    float bestAngle = cone;
    for (const EnemyTarget& target : livingEnemies(world())) {
        const glm::vec3 to = target.centre - ray.origin;
        const float distance = glm::length(to);
        if (distance > range || distance < 1e-3f) continue;
        // The body's apparent half-width is taken off the angle. With radius 1, a centre 15
        // degrees off counts as about 9.3 at 10 units, inside a cone of 12, but about 14 at 60
        // units, outside it.
        const float angle = std::max(0.0f, angleBetween(ray.direction, to) - glm::degrees(std::atan(bodyRadius / distance)));
        // The cheap angle test comes first and spares a raycast.
        if (angle > bestAngle || !inSight(physics, ray.origin, target, aim->blockers)) continue;
        best = target.enemy;
        bestAngle = angle;
    }
    locked_ = best;
}

LockOn* LockOn::of(World& world) {
    GameObject* camera = world.findWithTag("MainCamera");
    return camera ? camera->getComponent<LockOn>() : nullptr;
}

}  // namespace rm
