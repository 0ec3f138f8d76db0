// Building every program the renderer uses (the scene's and each HUD variant) in a windowless
// context, each way in a process of its own whose driver disk cache starts empty:
//   - cold: compiled from source with nothing cached anywhere (and kept in our program cache);
//   - from our program cache: the binaries the cold run kept, the driver's cache empty again;
//   - from source once more in the cold run's process, our cache off and the driver's own disk
//     cache warm by then: what a driver that caches by itself already gives.
// Also the longest single warm-up step, the stall a frame can see while programs are warmed.
// Building is not all of a first draw: a software rasteriser also compiles per-draw variants
// then, which only its own cache keeps (bench_game_window times whole first frames).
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

// One child run: builds every program with our cache in `dir`, the driver cache fresh; prints the
// figures as "total longest compiled loaded" on standard output.
int child(const fs::path& dir) {
    fs::create_directories(dir / "driver-cache-2");
    setenv("MESA_SHADER_CACHE_DIR", (dir / "driver-cache-2").c_str(), 1);
    std::string why;
    if (!OffscreenContext::makeCurrent(&why)) return 1;
    Engine engine(Engine::Options{.headless = true});
    Renderer& renderer = Renderer::of(engine);
    ProgramCache::instance().setDirectory((dir / "programs").string());
    Build b = buildAll(renderer);
    renderer.releaseGpu();
    std::printf("%f %f %d %d\n", b.totalMs, b.longestMs, b.compiled, b.loaded);
    return 0;
}

// The child's figures, or compiled = -1 when it failed.
Build fromCacheInChild(const char* self, const fs::path& dir) {
    Build b;
    b.compiled = -1;
    std::string command = std::string("'") + self + "' --from-cache '" + dir.string() + "' 2>/dev/null";
    if (FILE* p = popen(command.c_str(), "r")) {
        if (std::fscanf(p, "%lf %lf %d %d", &b.totalMs, &b.longestMs, &b.compiled, &b.loaded) != 4) b.compiled = -1;
        if (pclose(p) != 0) b.compiled = -1;
    }
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("LP_NUM_THREADS", "2", 1);
    if (argc == 3 && std::string(argv[1]) == "--from-cache") return child(argv[2]);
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
            cache.setDirectory("");
            Build driverWarm = buildAll(renderer);
            Build ours = fromCacheInChild(argv[0], root);
            print("cold (nothing cached)", cold);
            print("from source, the driver's disk cache warm", driverWarm);
            if (ours.compiled < 0) {
                goals.notMeasured("every program from our program cache", "the child run failed");
            } else {
                print("from our program cache, the driver's cache empty", ours);
                goals.atMost("every program from our program cache, the driver's cache empty", ours.totalMs,
                             0.5 * cold.totalMs, "ms", cold.totalMs);
                if (ours.compiled != 0) goals.notMeasured("every program from our program cache", "some were compiled");
            }
        }
        renderer.releaseGpu();
    }
    Log::instance().removeSink(&sink);
    std::error_code ignored;
    fs::remove_all(root, ignored);
    return goals.exitCode();
}
