/*
 * Gives the chase cameras a ray test for how far back they may sit and a damped turn towards a
 * heading.
 */
#include "game/cameras/chase_view.h"

#include <cmath>

#include "engine/math/interpolation.h"
#include "engine/physics/physics_world.h"

namespace rm {

float lineOfSight(Engine& engine, glm::vec3 origin, glm::vec3 direction, float distance, LayerMask mask) {
    if (mask == LayerMask::none()) return distance;
    if (auto hit = PhysicsWorld::of(engine).raycast(origin, direction, distance, mask)) return hit->distance;
    return distance;
}

float chaseHeading(float current, float wanted, float& velocity, float smooth, float dt) {
    // The infinite speed cap leaves the smoothing time as the only brake; the caller keeps the
    // velocity between steps.
    return smoothDampAngle(current, wanted, velocity, smooth, INFINITY, dt);
}

}  // namespace rm
