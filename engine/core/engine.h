#pragma once
// The engine: clocks, input, the world of scene objects, the scheduler, scenes, services and
// systems, and the frame loop that drives them. One frame, in this order:
//   1. poll input (edges of this frame), systems' afterInput (UI takes its touches)
//   2. advance time: real dt clamped to 0.1 s (or fixed), game dt = real dt x time scale
//   3. start() for components that have not run yet
//   4. physics steps of 0.02 s of game time (at most 5): fixedUpdate(), the simulation step,
//      then its contact and trigger events
//   5. update()
//   6. timed sequences whose wait is over, then due delayed calls
//   7. lateUpdate()
//   8. render (skipped when headless)
//   9. end of frame: removals, systems' endFrame, then a requested scene load
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/layer_table.h"
#include "engine/core/object_table.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scheduler.h"
#include "engine/core/system.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace rm {

/// Thrown when a service that game code asks for was never provided.
class MissingService : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Window-independent screen facts, in pixels.
struct Screen {
    int width = 1280;
    int height = 720;
};

class Engine {
public:
    struct Options {
        bool headless = true;
        double fixedDt = 0;  ///< > 0: deterministic, every frame advances real time by this much
    };
    explicit Engine(Options options);
    Engine() : Engine(Options{}) {}
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine that runs now: the latest one created that still exists, or nullptr.
    static Engine* running();

    /// The table of this engine's scene objects and components.
    ObjectTable& objects() { return objects_; }
    /// This engine's layer names and collision matrix (read through Layers).
    LayerTable& layers() { return layers_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Input& input() { return input_; }
    World& world() { return *world_; }
    Scheduler& scheduler() { return *scheduler_; }
    SceneManager& scenes() { return scenes_; }
    Screen& screen() { return screen_; }
    const Options& options() const { return options_; }
    bool headless() const { return options_.headless; }

    /// Registers a system; the engine calls its hooks in registration order. Not owned.
    void addSystem(System* system) { systems_.push_back(system); }
    void removeSystem(System* system);

    /// Installs a service (one per type), owned by the engine, destroyed in reverse order.
    template <class T>
    T& provide(std::unique_ptr<T> service) {
        T& ref = *service;
        services_[std::type_index(typeid(T))] = std::shared_ptr<void>(std::move(service));
        serviceOrder_.push_back(std::type_index(typeid(T)));
        return ref;
    }
    /// The service of type T, or nullptr.
    template <class T>
    T* findService() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    /// The service of type T; throws MissingService when absent.
    template <class T>
    T& service() const {
        if (T* s = findService<T>()) return *s;
        throw MissingService(std::string("service not provided: ") + typeid(T).name());
    }

    /// Builds a scene at once (start-up, tests). Clears the current scene first.
    void loadSceneNow(const std::string& name);
    void loadSceneNow(int buildIndex);
    /// Runs one frame.
    void frame();
    /// Runs `count` frames.
    void runFrames(int count);
    /// Asks the app to end after this frame.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    /// Forgets a quit request, so frames run again (tests that go on after a quit button).
    void cancelQuit() { quitRequested_ = false; }

private:
    void applySceneLoad(int index);
    double measureRealDt();

    Options options_;
    Engine* previous_;  ///< the engine that ran before this one, running again after it
    // Before everything that holds handles, so it goes last.
    ObjectTable objects_;
    LayerTable layers_;
    Time time_;
    Input input_;
    Screen screen_;
    SceneManager scenes_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<World> world_;
    std::vector<System*> systems_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<std::type_index> serviceOrder_;
    double physicsAccumulator_ = 0;
    std::chrono::steady_clock::time_point lastFrame_{};
    bool clockStarted_ = false;
    bool quitRequested_ = false;
};

}  // namespace rm
