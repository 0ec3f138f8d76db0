/*
 * Wraps the engine's settings store in small helpers for integer progress keys, and holds the
 * rules for opening levels and choosing a car on top of them.
 */
#include "game/level/progress_keys.h"

#include "engine/core/engine.h"
#include "engine/storage/settings_store.h"

namespace rm {

std::string keys::unLockCar(int carIndex) { return "unLockCar" + std::to_string(carIndex + 1); }

SettingsStore& prefs(Engine& engine) { return engine.service<SettingsStore>(); }

int getKey(Engine& engine, const std::string& key) { return prefs(engine).getInt(key, 0); }

void setKey(Engine& engine, const std::string& key, int value) { prefs(engine).setInt(key, value); }

void addKey(Engine& engine, const std::string& key, int delta) { prefs(engine).addInt(key, delta); }

void unlockLevelAfter(Engine& engine, int lvlNo) {
    // Must come before the read below, which would otherwise compare against an older LevelOpen.
    SettingsStore::Batch batch(prefs(engine));  // opening it takes in what other processes committed
    if (getKey(engine, keys::LevelOpen) == lvlNo) setKey(engine, keys::LevelOpen, lvlNo + 1);
}

int carInUse(Engine& engine, int vehicleNo) {
    // The range test comes first, so no key is looked up for an index outside 0 to 4.
    if (vehicleNo >= 0 && vehicleNo <= 4 && getKey(engine, keys::unLockCar(vehicleNo)) == 1)
        return vehicleNo;
    return 0;
}

}  // namespace rm
