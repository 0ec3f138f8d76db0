// The shipped levels as the renderer sees them: each level of "Game_Play" is loaded and played by
// the autopilot from its opening to its end, and every few frames of it is drawn offscreen at
// 1280x720 with llvmpipe on 2 threads. Per level: meshes and draw calls a frame over the whole
// level (the goal is on the busiest level) and the drawing's frame times (glFinish each frame; the
// simulation step is not counted) against the bare loop of bench/bare_loop.h drawing the same view,
// its frames interleaved with ours. The load gauge (bench/load_gauge.h), drawn between them, turns
// the quiet machine's goals into figures that hold on a busy one.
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
#include "bench/load_gauge.h"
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
constexpr int kMaxFrames = 60 * 90;  // a level's play, at most
constexpr int kSampleEvery = 6;       // frames simulated for each one drawn
constexpr int kWarmDraws = 10;        // the first draws build programs: drawn, not timed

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
    double gaugeMs = 0;  ///< the load gauge's median over the level
    int frames = 0;      ///< frames played
    int samples = 0;     ///< frames drawn and timed
};

// The slowdown load put on a level's frames, as its gauge read it (1 on a quiet machine).
double load(const LevelFigures& f) {
    return f.gaugeMs > bench::LoadGauge::kQuietMs ? f.gaugeMs / bench::LoadGauge::kQuietMs : 1.0;
}

LevelFigures measureLevel(int level, bench::LoadGauge& gauge) {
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
    gauge.clear();
    int draws = 0;
    for (int i = 0; i < kMaxFrames && !autopilot.finished(); ++i, ++f.frames) {
        autopilot.beforeFrame(engine);
        engine.frame();
        if (draws >= kWarmDraws && i % kSampleEvery) continue;
        const bench::FrameAgainstFloor t = bench::drawAgainstFloor(engine, renderer, bare, target, kWidth, kHeight);
        if (++draws > kWarmDraws) {
            ms.push_back(t.oursMs);
            bareMs.push_back(t.floorMs);
            gauge.sample();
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
    f.gaugeMs = gauge.medianMs();
    f.samples = static_cast<int>(ms.size());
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
    bench::LoadGauge gauge(kWidth, kHeight);
    LevelFigures busiest, slowest, jerkiest, tightest;
    slowest.fps = 1e9;
    for (int level = 1; level <= 10; ++level) {
        LevelFigures f = measureLevel(level, gauge);
        std::printf("level %2d, %d frames, %d drawn: %3d meshes in %3d mesh draws; %3d draw calls in all (%2d HUD "
                    "commands in %d draws) a frame at most; %.0f fps, p95 %.2f ms (bare loop %.0f fps, p95 %.2f ms; "
                    "gauge %.2f ms)\n",
                    f.level, f.frames, f.samples, f.maxMeshes, f.maxMeshDraws, f.maxDraws, f.maxHudCommands,
                    f.maxHudDraws, f.fps, f.p95Ms, f.bareFps, f.bareP95Ms, f.gaugeMs);
        if (f.maxMeshes > busiest.maxMeshes) busiest = f;
        if (f.fps / load(f) < slowest.fps / load(slowest)) slowest = f;
        if (f.p95Ms / load(f) > jerkiest.p95Ms / load(jerkiest)) jerkiest = f;
        if (tightest.level == 0 || f.p95Ms / f.bareP95Ms > tightest.p95Ms / tightest.bareP95Ms) tightest = f;
    }
    goals.atMost("mesh draws a frame in the busiest level (" + std::to_string(busiest.level) + ", " +
                     std::to_string(busiest.maxMeshes) + " meshes)",
                 busiest.maxMeshDraws, 120, "draws");
    goals.atMost("draw calls a frame in that level, sky, shadows and HUD included", busiest.maxDraws, 120, "draws");
    goals.atLeastQuiet("slowest level's drawing (" + std::to_string(slowest.level) + ") at 1280x720, 2 threads",
                       slowest.fps, 60, "fps", 1000 / slowest.gaugeMs, 1000 / bench::LoadGauge::kQuietMs);
    goals.atMostQuiet("worst level's p95 drawing time (" + std::to_string(jerkiest.level) + "), against the gauge",
                      jerkiest.p95Ms, 16.7, "ms", jerkiest.gaugeMs, bench::LoadGauge::kQuietMs);
    goals.ratioAtMost("p95 drawing time against the bare loop's, the level closest to its goal (" +
                          std::to_string(tightest.level) + ")",
                      tightest.p95Ms, tightest.bareP95Ms, 1.25, "ms");
    return goals.exitCode();
}
