/*
 * Re-aims the muzzle each frame, doing nothing while the world has no AimPoint.
 */
#include "game/player/muzzle_aim.h"

#include "engine/core/world.h"
#include "engine/math/space.h"
#include "game/player/aim_point.h"

namespace rm {

void MuzzleAim::update() {
    const AimPoint* aim = AimPoint::of(world());
    if (!aim) return;
    const glm::vec3 to = aim->point() - transform().position();
    const glm::vec3 along = aim->ray().direction;
    // A point behind the muzzle gives a negative dot product, so it also falls back.
    transform().setRotation(lookRotation(glm::dot(to, along) >= nearest ? to : along));
}

}  // namespace rm
