#include "game/player/lock_on.h"

#include "engine/core/engine.h"
#include "engine/math/space.h"
#include "engine/physics/physics_world.h"
#include "game/player/aim_point.h"
#include "game/player/enemy_targets.h"

namespace rm {

namespace {

// Nothing but the enemy itself stands between `from` and its body's middle.
bool inSight(PhysicsWorld& physics, glm::vec3 from, const EnemyTarget& target, LayerMask blockers) {
    const glm::vec3 to = target.centre - from;
    const auto hit = physics.raycast(from, to, glm::length(to), blockers);
    return !hit || (hit->gameObject && enemyOf(*hit->gameObject) == target.enemy);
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
        if (glm::length(to) > range) continue;
        const float angle = angleBetween(ray.direction, to);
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
