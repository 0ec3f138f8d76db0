/*
 * Tallies one shot at most once as fired and once as landed.
 */
#include "game/player/tallied_shot.h"

#include "engine/core/world.h"
#include "engine/physics/collision.h"
#include "game/player/enemy_targets.h"
#include "game/player/shot_tally.h"

namespace rm {

void TalliedShot::awake() {
    if (ShotTally* tally = ShotTally::of(world())) ++tally->fired;
}

void TalliedShot::onCollisionEnter(const Collision& collision) {
    // Touching a wall leaves landed_ unset, so a later enemy contact still counts.
    if (landed_ || !enemyOf(collision.gameObject)) return;
    landed_ = true;
    if (ShotTally* tally = ShotTally::of(world())) ++tally->landed;
}

}  // namespace rm
