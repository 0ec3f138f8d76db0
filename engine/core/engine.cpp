#include "engine/core/engine.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"

namespace rm {

namespace {
Engine* runningEngine = nullptr;
}  // namespace

Engine* Engine::running() { return runningEngine; }

Engine::Engine(Options options)
    : options_(options),
      previous_(std::exchange(runningEngine, this)),
      scheduler_(std::make_unique<Scheduler>(time_)),
      world_(std::make_unique<World>(*this)) {
    ObjectTable::running_ = &objects_;
}

Engine::~Engine() {
    // Components' onDestroy may still use services and the scheduler: remove them first.
    world_->clearAll();
    world_.reset();
    scheduler_.reset();
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_.erase(*it);
    Log::instance().setFrame(-1);
    runningEngine = previous_;
    ObjectTable::running_ = previous_ ? &previous_->objects_ : nullptr;
}

void Engine::removeSystem(System* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

void Engine::loadSceneNow(const std::string& name) {
    int index = scenes_.indexOf(name);
    if (index < 0) throw std::invalid_argument("unknown scene: " + name);
    applySceneLoad(index);
}

void Engine::loadSceneNow(int buildIndex) {
    scenes_.nameAt(buildIndex);  // throws for a bad index
    applySceneLoad(buildIndex);
}

void Engine::applySceneLoad(int index) {
    world_->clearScene();
    scenes_.active_ = index;
    scenes_.pending_.reset();
    physicsAccumulator_ = 0;
    world_->beginBuild();
    try {
        scenes_.scenes_[index].build(*this);
    } catch (const std::exception& e) {
        logError("Scene '" + scenes_.scenes_[index].name + "' failed to build: " + e.what());
    }
    world_->endBuild();
}

double Engine::measureRealDt() {
    if (options_.fixedDt > 0) return options_.fixedDt;
    auto now = std::chrono::steady_clock::now();
    if (!clockStarted_) {
        clockStarted_ = true;
        lastFrame_ = now;
        return 0;
    }
    double dt = std::chrono::duration<double>(now - lastFrame_).count();
    lastFrame_ = now;
    return std::min(dt, Time::kMaxDelta);
}

// Systems may be added from inside a hook (a service installed on first use): loops go by index.
void Engine::frame() {
    // 1. input
    input_.beginFrame();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->afterInput(*this);

    // 2. time
    ++time_.frameCount;
    Log::instance().setFrame(time_.frameCount);
    double realDt = measureRealDt();
    double gameDt = realDt * time_.timeScale;
    time_.unscaledDeltaTime = static_cast<float>(realDt);
    time_.deltaTime = static_cast<float>(gameDt);
    time_.advance(realDt, gameDt);

    // 3. first runs
    world_->runStarts();

    // 4. physics on game time; the game clock moves in step with it
    physicsAccumulator_ += gameDt;
    int steps = 0;
    const double step = Time::kFixedStep;
    const float frameDelta = time_.deltaTime;
    while (physicsAccumulator_ + 1e-9 >= step && steps < Time::kMaxStepsPerFrame) {
        physicsAccumulator_ -= step;
        ++steps;
        time_.inFixedStep = true;
        time_.deltaTime = static_cast<float>(step);
        world_->runFixedUpdates();
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->physicsStep(*this, step);
        time_.inFixedStep = false;
    }
    // Behind by more than the step budget: drop the backlog rather than spiral.
    if (steps == Time::kMaxStepsPerFrame) physicsAccumulator_ = std::min(physicsAccumulator_, step);
    time_.deltaTime = frameDelta;

    // 5-7. frame step, sequences and delayed calls, late step
    world_->runUpdates();
    scheduler_->tick();
    world_->runLateUpdates();

    // 8. render
    if (!options_.headless)
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->render(*this);

    // 9. end of frame
    world_->flushRemovals();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->endFrame(*this);
    if (scenes_.pending_) applySceneLoad(*scenes_.pending_);
    Log::instance().flush();
}

void Engine::runFrames(int count) {
    for (int i = 0; i < count && !quitRequested_; ++i) frame();
}

}  // namespace rm
