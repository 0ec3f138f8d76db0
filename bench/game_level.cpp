// The busiest level headless: loading "Game_Play", then one frame of simulation with the autopilot
// driving, against Bullet stepping the same world alone (the floor), and peak memory.
#include <btBulletDynamicsCommon.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <vector>

#include "engine/audio/recording_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/ui_system.h"
#include "game/level/game_statics.h"
#include "game/level/progress_keys.h"
#include "game/scenes/scene_list.h"
#include "game/startup/autopilot.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Logs of the busy frames would cost more than the frames: keep them out of the figures.
class NullSink : public rm::LogSink {
public:
    void write(const rm::LogRecord&) override {}
};

}  // namespace

int main() {
    NullSink quiet;
    rm::Log::instance().addSink(&quiet);
    constexpr int kLevel = 10;
    rm::Engine engine(rm::Engine::Options{true, 0.02});
    rm::resetGameStatics();
    auto& store = engine.provide<rm::SettingsStore>(rm::SettingsStore::inMemory());
    store.setInt(rm::keys::LevelNo, kLevel);
    rm::UiSystem::install(engine);
    rm::installRecordingAudio(engine);
    rm::PhysicsWorld& physics = rm::PhysicsWorld::install(engine);
    rm::registerScenes(engine.scenes());

    std::vector<double> loads;
    for (int i = 0; i < 5; ++i) {
        auto t = Clock::now();
        engine.loadSceneNow("Game_Play");
        loads.push_back(msSince(t));
    }
    std::ostringstream result;
    rm::Autopilot autopilot(result);
    std::vector<double> frames;
    for (int i = 0; i < 3000 && !autopilot.finished(); ++i) {
        autopilot.beforeFrame(engine);
        auto t = Clock::now();
        engine.frame();
        frames.push_back(msSince(t));
    }

    // The floor: Bullet alone stepping the same world, once per frame as the game does.
    btDiscreteDynamicsWorld& world = physics.bulletWorld();
    std::vector<double> steps;
    for (int i = 0; i < 500; ++i) {
        auto t = Clock::now();
        world.stepSimulation(0.02f, 1, 0.02f);
        steps.push_back(msSince(t));
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    double frame = median(frames), floor = median(steps);
    std::printf("Game_Play load (level %d, all ten levels built): %.1f ms median (goal <= 100 ms)\n", kLevel,
                median(loads));
    std::printf("one frame of level %d headless: %.3f ms median over %zu frames; Bullet alone %.3f ms "
                "(ratio %.2f); goal <= 1 ms\n",
                kLevel, frame, frames.size(), floor, floor > 0 ? frame / floor : 0.0);
    std::printf("autopilot: %s", result.str().c_str());
    std::printf("peak memory: %.1f MB (goal <= 200 MB)\n", usage.ru_maxrss / 1024.0);
    rm::Log::instance().removeSink(&quiet);
    return 0;
}
