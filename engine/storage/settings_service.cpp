#include "engine/storage/settings_service.h"

#include "engine/core/engine.h"
#include "engine/core/system.h"

namespace rm {

namespace {

class SettingsRefreshSystem : public System {
public:
    explicit SettingsRefreshSystem(SettingsStore& store) : store_(store) {}
    void endFrame(Engine& engine) override {
        // A lock held by another process costs one try a frame until it is free; any other failed
        // commit (a full disk) is tried again at every scene load.
        if (store_.waitingForLock() || engine.scenes().hasPendingLoad()) store_.flush();
        if (engine.scenes().hasPendingLoad()) store_.refresh();
    }

private:
    SettingsStore& store_;
};

}  // namespace

SettingsStore& provideSettings(Engine& engine, std::unique_ptr<SettingsStore> store) {
    SettingsStore& settings = engine.provide<SettingsStore>(std::move(store));
    settings.waitForLocks(false);
    auto& system = engine.provide<SettingsRefreshSystem>(std::make_unique<SettingsRefreshSystem>(settings));
    engine.addSystem(&system);
    return settings;
}

}  // namespace rm
