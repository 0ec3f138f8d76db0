#pragma once
// Installs the settings store as the engine's service, with a system that takes in changes made
// by another process (a `progress set` while the game runs) whenever a scene is about to load.
#include <memory>

#include "engine/storage/settings_store.h"

namespace rm {

class Engine;

/// Provides `store` to the engine and refreshes it before every scene load; returns it.
SettingsStore& provideSettings(Engine& engine, std::unique_ptr<SettingsStore> store);

}  // namespace rm
