/*
 * Looks the tally up by type and takes the first found.
 */
#include "game/player/shot_tally.h"

#include "engine/core/world.h"

namespace rm {

ShotTally* ShotTally::of(World& world) {
    const auto all = world.findObjectsOfType<ShotTally>();
    return all.empty() ? nullptr : all.front();
}

}  // namespace rm
