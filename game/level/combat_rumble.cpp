/*
 * Plays the two fixed patterns through one helper, which looks up Haptics on each call and does
 * nothing when there is none.
 */
#include "game/level/combat_rumble.h"

#include "engine/input/haptics.h"

namespace rm {

namespace {
void rumble(Engine& engine, RumblePattern pattern) {
    if (Haptics* haptics = Haptics::find(engine)) haptics->rumble(pattern.strength, pattern.seconds);
}
}  // namespace

void rumbleHitTaken(Engine& engine) { rumble(engine, kHitTakenRumble); }

void rumbleEnemyKilled(Engine& engine) { rumble(engine, kEnemyKilledRumble); }

}  // namespace rm
