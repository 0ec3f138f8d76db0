/*
 * Overwrites the stored hit every frame, so a miss clears the previous one.
 */
#include "game/player/rm_raycast.h"

namespace rm {

void RMRaycast::update() {
    auto hit = PhysicsWorld::of(engine()).raycast(transform().position(), transform().forward());
    hitInfo = hit ? *hit : RaycastHit{};
}

}  // namespace rm
