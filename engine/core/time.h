#pragma once
// Frame clocks. Real dt is clamped to 0.1 s (or fixed in deterministic mode); game dt is real dt
// times the time scale. The time scale belongs to the engine, so it survives scene loads.
#include <cstdint>

namespace rm {

struct Time {
    static constexpr double kMaxDelta = 0.1;
    static constexpr double kFixedStep = 0.02;
    static constexpr int kMaxStepsPerFrame = 5;

    float timeScale = 1.0f;       ///< global; 0 freezes game time, physics and game-time waits
    float deltaTime = 0;          ///< this frame's game time, seconds
    float unscaledDeltaTime = 0;  ///< this frame's real time, seconds
    double time = 0;              ///< game time since start (from gameTicks)
    double realtime = 0;          ///< real time since start (from realTicks)
    int64_t gameTicks = 0;        ///< game time in nanoseconds: sums of steps stay exact
    int64_t realTicks = 0;        ///< real time in nanoseconds

    /// Advances both clocks by one frame.
    void advance(double realDt, double gameDt) {
        realTicks += static_cast<int64_t>(realDt * 1e9 + 0.5);
        gameTicks += static_cast<int64_t>(gameDt * 1e9 + 0.5);
        realtime = static_cast<double>(realTicks) * 1e-9;
        time = static_cast<double>(gameTicks) * 1e-9;
    }
    int64_t frameCount = 0;       ///< frames begun so far
    float fixedDeltaTime = static_cast<float>(kFixedStep);
    bool inFixedStep = false;     ///< true while physics steps run (deltaTime reads the fixed step)
};

}  // namespace rm
