// The busiest level headless: loading "Game_Play", then one frame of simulation with the autopilot
// driving, against Bullet stepping the same world alone (the floor, taken mid-level with every
// enemy still flying, before the autopilot can win), and peak memory.
#include <btBulletDynamicsCommon.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <vector>

#include "bench/goals.h"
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
    // 20 s of play: the autopilot needs about 30 to win, so the floor below sees a live level.
    for (int i = 0; i < 1000 && !autopilot.finished(); ++i) {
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
    bench::Goals goals;
    if (autopilot.finished()) goals.notMeasured("a live level for the floor", "the autopilot finished: " + result.str());
    goals.atMost("\"Game_Play\" load, level " + std::to_string(kLevel) + " (median of 5)", median(loads), 10, "ms");
    goals.atMost("one headless frame of level " + std::to_string(kLevel) + ", median of " +
                     std::to_string(frames.size()),
                 frame, 0.1, "ms", floor);
    goals.atMost("peak memory, headless", usage.ru_maxrss / 1024.0, 200, "MB");
    rm::Log::instance().removeSink(&quiet);
    return goals.exitCode();
}
