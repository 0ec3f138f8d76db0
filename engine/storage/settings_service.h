#pragma once
// Installs the settings store as the engine's service, with a system that takes in changes made
// by another process (a `progress set` while the game runs) whenever a scene is about to load.
// Writes never wait for another process's lock: the system tries a locked-out commit again each
// frame, and any other failed commit at every scene load.
#include <memory>

#include "engine/storage/settings_store.h"

namespace rm {

class Engine;

/// Provides `store` to the engine (its writes never waiting for a lock), retries what is pending
/// and refreshes it before every scene load; returns it.
SettingsStore& provideSettings(Engine& engine, std::unique_ptr<SettingsStore> store);

}  // namespace rm
