/*
 * Sets the stored progress back to zero and keeps the player's settings, apart from the guide
 * flag, which is cleared so the guide shows again. The key list drives the store writes, and the
 * flag goes through the settings service, so its copy in memory and its listeners stay in step
 * with the store.
 */
#include "game/settings/progress_reset.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/storage/settings_store.h"
#include "game/frontend/vehicle_selection.h"
#include "game/level/progress_keys.h"
#include "game/settings/settings_service.h"

namespace rm {

const char* const kResetWarning =
    "Reset all progress?\nUnlocked levels, cash, XP, bought cars and kill counts will be lost.\n"
    "Your settings and privacy answer are kept.";

std::vector<std::string> progressKeys() {
    std::vector<std::string> out = {keys::LevelNo,          keys::LevelOpen,     keys::TotalCash,
                                    keys::LevelCash,        keys::XP,            keys::GetKilled,
                                    keys::RoboticEnemyShark, keys::SimpleEnemyShark, keys::sharkenemy,
                                    keys::RoboTransform,    keys::GunSelected,   keys::VehicleNo,
                                    keys::RoboDead,         keys::Mode};
    for (int car = 0; car < 5; ++car) out.push_back(keys::unLockCar(car));
    return out;
}

void resetProgress(Engine& engine) {
    SettingsStore& store = engine.service<SettingsStore>();
    // One commit for all of it: a kill or a full disk never leaves half a reset on disk.
    SettingsStore::Batch batch(store);
    // Keys that already read 0 are skipped, so an absent key is not created just to hold its
    // default.
    for (const std::string& key : progressKeys())
        if (store.getInt(key, 0) != 0) store.setInt(key, 0);
    // This static lives on in memory; clearing the stored key alone would leave the old choice in
    // force until a restart.
    VehicleSelection::vehicle_no = 0;
    if (PlayerSettingsService* service = PlayerSettingsService::find(engine)) {
        PlayerSettings settings = service->settings();
        settings.guideShown = false;
        service->change(settings);
    }
    logInfo("Settings: progress reset");
}

}  // namespace rm
