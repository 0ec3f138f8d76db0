#pragma once
// What the game benchmarks share: a headless engine with the game's scenes and services, and a
// log kept out of the figures.
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/ui_system.h"
#include "game/level/game_statics.h"
#include "game/level/progress_keys.h"
#include "game/scenes/scene_list.h"

namespace bench {

/// While it lives, log lines go nowhere, and are not even formatted: the figures are the game's.
class QuietLog : public rm::LogSink {
public:
    QuietLog() { rm::Log::instance().addSink(this); }
    ~QuietLog() override { rm::Log::instance().removeSink(this); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
    bool accepts(rm::LogLevel) const override { return false; }
    void write(const rm::LogRecord&) override {}
};

/// Gives `engine` the game's statics, in-memory progress at `level`, the UI, recording audio,
/// physics and the scene list; returns the physics world.
inline rm::PhysicsWorld& setUpGame(rm::Engine& engine, int level) {
    rm::resetGameStatics();
    auto& store = engine.provide<rm::SettingsStore>(rm::SettingsStore::inMemory());
    store.setInt(rm::keys::LevelNo, level);
    rm::UiSystem::install(engine);
    rm::installRecordingAudio(engine);
    rm::PhysicsWorld& physics = rm::PhysicsWorld::install(engine);
    rm::registerScenes(engine.scenes());
    return physics;
}

}  // namespace bench
