// The shipped levels as the renderer sees them: each level of "Game_Play" is loaded, driven by the
// autopilot past its opening, and drawn offscreen at 1280x720 with llvmpipe on 2 threads. Per level:
// meshes and draw calls a frame (the goal is on the busiest level) and the drawing's frame times
// (glFinish each frame; the simulation step is not counted) against the bare loop of
// bench/bare_loop.h drawing the same view, its frames interleaved with ours.
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bare_loop.h"
#include "bench/frame_times.h"
#include "bench/game_setup.h"
#include "bench/goals.h"
#include "engine/core/engine.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"
#include "game/level/progress_keys.h"
#include "game/startup/autopilot.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kOpeningFrames = 320;  // past the opening camera move, into the drive
constexpr int kMeasuredFrames = 120;

struct LevelFigures {
    int level = 0;
    int maxMeshes = 0;
    int maxMeshDraws = 0;
    int maxDraws = 0;
    int maxHudCommands = 0;
    int maxHudDraws = 0;
    double fps = 0;
    double p95Ms = 0;
    double bareFps = 0;
    double bareP95Ms = 0;
};

LevelFigures measureLevel(int level) {
    rm::Engine engine(rm::Engine::Options{true, 1.0 / 60});
    engine.screen() = rm::Screen{kWidth, kHeight};
    bench::setUpGame(engine, level);
    engine.service<rm::SettingsStore>().setInt(rm::keys::LevelOpen, 10);
    rm::Renderer& renderer = rm::Renderer::of(engine);
    renderer.setHudSource([](rm::Engine& e) -> const rm::UiDrawList& {
        rm::UiSystem& ui = rm::UiSystem::of(e);
        ui.build(e);
        return ui.drawList();
    });
    engine.loadSceneNow("Game_Play");
    std::ostringstream result;
    rm::Autopilot autopilot(result);
    rm::RenderTarget target(kWidth, kHeight);
    LevelFigures f;
    f.level = level;
    bench::BareLoop bare(kWidth, kHeight);
    std::vector<double> ms, bareMs;
    for (int i = 0; i < kOpeningFrames + kMeasuredFrames && !autopilot.finished(); ++i) {
        autopilot.beforeFrame(engine);
        engine.frame();
        if (i < kOpeningFrames - 10) continue;
        const bench::FrameAgainstFloor t = bench::drawAgainstFloor(engine, renderer, bare, target, kWidth, kHeight);
        if (i >= kOpeningFrames) {
            ms.push_back(t.oursMs);
            bareMs.push_back(t.floorMs);
        }
        const rm::RenderStats& s = renderer.stats();
        f.maxMeshes = std::max(f.maxMeshes, s.meshesDrawn);
        f.maxMeshDraws = std::max(f.maxMeshDraws, s.meshDraws);
        f.maxDraws = std::max(f.maxDraws, s.drawCalls);
        f.maxHudCommands = std::max(f.maxHudCommands, s.hudCommands);
        f.maxHudDraws = std::max(f.maxHudDraws, s.hudDraws);
    }
    const bench::FrameFigures ours = bench::summarise(ms), floor = bench::summarise(bareMs);
    f.fps = ours.fps;
    f.p95Ms = ours.p95Ms;
    f.bareFps = floor.fps;
    f.bareP95Ms = floor.p95Ms;
    return f;
}

}  // namespace

int main() {
    // llvmpipe reads this when the first context is made; the figures are for two threads.
    setenv("LP_NUM_THREADS", "2", 1);
    bench::QuietLog quiet;
    bench::Goals goals;
    std::string why;
    if (!rm::OffscreenContext::makeCurrent(&why)) {
        goals.notMeasured("draws in the busiest level", why);
        return goals.exitCode();
    }
    std::printf("GL: %s on %s (%s), LP_NUM_THREADS=%s\n", glGetString(GL_VERSION), glGetString(GL_RENDERER),
                rm::OffscreenContext::kind(), std::getenv("LP_NUM_THREADS"));
    LevelFigures busiest, slowest, jerkiest;
    slowest.fps = 1e9;
    for (int level = 1; level <= 10; ++level) {
        LevelFigures f = measureLevel(level);
        std::printf("level %2d: %3d meshes in %3d mesh draws; %3d draw calls in all (%2d HUD commands in %d draws) a "
                    "frame at most; %.0f fps, p95 %.2f ms (bare loop %.0f fps, p95 %.2f ms)\n",
                    f.level, f.maxMeshes, f.maxMeshDraws, f.maxDraws, f.maxHudCommands, f.maxHudDraws, f.fps, f.p95Ms,
                    f.bareFps, f.bareP95Ms);
        if (f.maxMeshes > busiest.maxMeshes) busiest = f;
        if (f.fps < slowest.fps) slowest = f;
        if (f.p95Ms > jerkiest.p95Ms) jerkiest = f;
    }
    goals.atMost("mesh draws a frame in the busiest level (" + std::to_string(busiest.level) + ", " +
                     std::to_string(busiest.maxMeshes) + " meshes)",
                 busiest.maxMeshDraws, 120, "draws");
    goals.atMost("draw calls a frame in that level, sky, shadows and HUD included", busiest.maxDraws, 120, "draws");
    goals.atLeast("slowest level's drawing (" + std::to_string(slowest.level) + ") at 1280x720, 2 threads", slowest.fps,
                  60, "fps", slowest.bareFps);
    goals.atMost("worst level's p95 drawing time (" + std::to_string(jerkiest.level) + ")", jerkiest.p95Ms, 16.7, "ms",
                 jerkiest.bareP95Ms);
    return goals.exitCode();
}
