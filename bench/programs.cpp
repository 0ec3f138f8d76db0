// Building every program the renderer uses (the scene's and each HUD variant), three ways, in one
// windowless context whose driver disk cache starts empty:
//   - cold: compiled from source with nothing cached anywhere (and kept in our program cache);
//   - from our program cache: the binaries the cold build kept;
//   - from source again with our cache off: what the driver's own disk cache, warm by now, gives.
// The driver cache cannot be emptied again inside one process, so the second figure has it warm
// too: set it beside the third to see what our binaries add on a driver that caches on its own,
// and time whole runs with a fresh driver cache for the rest (bench_game_window, the notes).
// Also the longest single warm-up step, the stall a frame can see while programs are warmed.
#include <epoxy/gl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/goals.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/program_cache.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_program.h"

using namespace rm;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

struct Build {
    double totalMs = 0;    ///< every program
    double longestMs = 0;  ///< the longest one-program warm-up step
    int compiled = 0, loaded = 0;
};

Build buildAll(Renderer& renderer) {
    renderer.releaseGpu();
    ProgramBuildCounts before = programBuildCounts();
    Build b;
    for (bool more = true; more;) {
        auto t0 = Clock::now();
        more = renderer.warmUpPrograms(1);
        glFinish();
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        b.totalMs += ms;
        b.longestMs = std::max(b.longestMs, ms);
    }
    b.compiled = programBuildCounts().compiled - before.compiled;
    b.loaded = programBuildCounts().loaded - before.loaded;
    return b;
}

void print(const char* what, const Build& b) {
    std::printf("%-52s %7.1f ms (%d compiled, %d loaded; longest step %.1f ms)\n", what, b.totalMs, b.compiled,
                b.loaded, b.longestMs);
}

}  // namespace

int main() {
    setenv("LP_NUM_THREADS", "2", 1);
    const fs::path root = fs::temp_directory_path() / ("bench_programs_" + std::to_string(getpid()));
    fs::create_directories(root / "driver-cache");
    setenv("MESA_SHADER_CACHE_DIR", (root / "driver-cache").c_str(), 1);  // read when the context is made
    StderrSink sink;
    Log::instance().addSink(&sink);
    bench::Goals goals;
    std::string why;
    if (!OffscreenContext::makeCurrent(&why)) {
        goals.notMeasured("program builds", why);
    } else {
        Engine engine(Engine::Options{.headless = true});
        Renderer& renderer = Renderer::of(engine);
        ProgramCache& cache = ProgramCache::instance();
        cache.setDirectory((root / "programs").string());
        if (!cache.active()) {
            goals.notMeasured("program builds", "the driver offers no program binary format");
        } else {
            Build cold = buildAll(renderer);
            Build ours = buildAll(renderer);
            cache.setDirectory("");
            Build driverWarm = buildAll(renderer);
            print("cold (nothing cached)", cold);
            print("from our program cache", ours);
            print("from source, the driver's disk cache warm", driverWarm);
            goals.atMost("every program from our program cache", ours.totalMs, 0.5 * cold.totalMs, "ms", cold.totalMs);
            if (ours.compiled != 0) goals.notMeasured("every program from our program cache", "some were compiled");
        }
        renderer.releaseGpu();
    }
    Log::instance().removeSink(&sink);
    std::error_code ignored;
    fs::remove_all(root, ignored);
    return goals.exitCode();
}
