/*
 * Keeps each slot active exactly while its button is inactive, switching only on a change.
 */
#include "game/frontend/locked_level_slots.h"

namespace rm {

void LockedLevelSlots::update() {
    for (auto& [slot, button] : slots) {
        const bool locked = !button->activeSelf();
        if (slot->activeSelf() != locked) slot->setActive(locked);
    }
}

}  // namespace rm
