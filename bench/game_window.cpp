// The real game binary in a window, each figure against an empty SDL window (this program with
// --empty-window) started the same way, in the same run:
//   - first frame: from spawning the process to its first presented frame, with an empty data
//     directory (so the first scene shows) and an empty shader cache;
//   - still menus: CPU-seconds per second while a menu sits untouched (the process's CPU time,
//     every thread, read at 1.5 s and at 6.5 s, so start-up is left out), and the same for the
//     mission briefing, a menu whose camera keeps moving;
//   - peak memory while the busiest level plays in a window.
// Needs an X display (scripts/bench runs it under xvfb-run -a).
#include <SDL.h>
#include <epoxy/gl.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/goals.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr const char* kFirstFrameLine = "first frame presented";
constexpr int kFirstFrameRuns = 7;
constexpr int kBusiestLevel = 10;

struct ChildRun {
    bool ok = false;
    std::vector<double> cpuAt;  ///< the child's CPU seconds at each of the sample times asked for
    double firstFrame = -1;  ///< seconds from spawn to the first-frame line, < 0 if never seen
    double cpu = 0;          ///< user + system seconds, every thread
    double peakMb = 0;       ///< largest resident set
};

// CPU seconds (user + system, every thread) the live process `pid` has used so far, or < 0.
double cpuOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string skip;
    for (int i = 0; i < 11; ++i) fields >> skip;  // state .. cmajflt
    double utime = 0, stime = 0;
    fields >> utime >> stime;
    return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Runs argv with `env` added, reading its standard error for the first-frame line, and samples
// its CPU time at each of `sampleAt` (seconds after the spawn).
ChildRun run(const std::vector<std::string>& args, const std::vector<std::string>& env,
             const std::vector<double>& sampleAt = {}) {
    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
    for (const std::string& e : env) {
        std::string key = e.substr(0, e.find('=') + 1);
        envStrings.erase(std::remove_if(envStrings.begin(), envStrings.end(),
                                        [&](const std::string& s) { return s.rfind(key, 0) == 0; }),
                         envStrings.end());
        envStrings.push_back(e);
    }
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (std::string& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);

    int fds[2];
    if (pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    pid_t pid = 0;
    auto t0 = Clock::now();
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    ChildRun r;
    if (rc != 0) {
        close(fds[0]);
        return r;
    }
    std::thread sampler([&] {
        for (double at : sampleAt) {
            std::this_thread::sleep_until(t0 + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(at)));
            r.cpuAt.push_back(cpuOf(pid));
        }
    });
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) {
        text.append(buf, static_cast<size_t>(n));
        if (r.firstFrame < 0 && text.find(kFirstFrameLine) != std::string::npos)
            r.firstFrame = std::chrono::duration<double>(Clock::now() - t0).count();
    }
    close(fds[0]);
    sampler.join();
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!r.ok) std::fprintf(stderr, "%s failed:\n%s\n", args[0].c_str(), text.c_str());
    r.cpu = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    r.peakMb = usage.ru_maxrss / 1024.0;
    return r;
}

// The floor: a GL ES 3 window made as the game's shell makes it, one cleared frame presented,
// then idle for `seconds`.
int emptyWindow(double seconds) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* w = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w || !SDL_GL_CreateContext(w)) return 1;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(w);
    std::fprintf(stderr, "[info] %s\n", kFirstFrameLine);
    std::fflush(stderr);
    auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (Clock::now() < end) {
        SDL_WaitEventTimeout(nullptr, 100);
        while (SDL_PollEvent(&e)) {
        }
    }
    SDL_Quit();
    return 0;
}

class Bench {
public:
    explicit Bench(std::string self) : self_(std::move(self)), root_(fs::temp_directory_path() / ("bench_window_" + std::to_string(getpid()))) {
        fs::create_directories(root_);
    }
    ~Bench() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    // A fresh directory under the run's own.
    std::string fresh(const std::string& name) {
        fs::path p = root_ / (name + std::to_string(++counter_));
        fs::create_directories(p);
        return p.string();
    }
    std::string script(double seconds) {
        std::string path = fresh("script") + "/wait.txt";
        std::ofstream(path) << "wait " << seconds << "\n";
        return path;
    }
    ChildRun empty(double seconds, const std::vector<double>& sampleAt = {}) {
        return run({self_, "--empty-window", std::to_string(seconds)}, {}, sampleAt);
    }
    ChildRun game(std::vector<std::string> args, const std::string& dataDir, const std::vector<double>& sampleAt = {}) {
        args.insert(args.begin(), {ROADMORPH_BINARY, "--data-dir", dataDir});
        return run(args, {"MESA_SHADER_CACHE_DIR=" + fresh("shader-cache")}, sampleAt);
    }

private:
    std::string self_;
    fs::path root_;
    int counter_ = 0;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void firstFrame(Bench& b, bench::Goals& goals) {
    std::vector<double> game, floor;
    for (int i = 0; i < kFirstFrameRuns; ++i) {
        ChildRun e = b.empty(0);
        ChildRun g = b.game({"--frames", "2"}, b.fresh("data"));
        if (!e.ok || !g.ok || e.firstFrame < 0 || g.firstFrame < 0) {
            goals.notMeasured("first frame of the first scene", "a run failed or never presented a frame");
            return;
        }
        floor.push_back(e.firstFrame);
        game.push_back(g.firstFrame);
    }
    double g = median(game), f = median(floor);
    goals.atMost("first frame of the first scene, empty shader cache (median of " + std::to_string(kFirstFrameRuns) + ")", g * 1000, 500, "ms", f * 1000);
    goals.ratioAtMost("  the same against an empty SDL window", g * 1000, f * 1000, 2.5, "ms");
}

// CPU-seconds per second between the two samples, or < 0 when either failed.
double cpuRate(const ChildRun& r, double from, double to) {
    if (r.cpuAt.size() != 2 || r.cpuAt[0] < 0 || r.cpuAt[1] < 0) return -1;
    return (r.cpuAt[1] - r.cpuAt[0]) / (to - from);
}

void stillMenus(Bench& b, bench::Goals& goals) {
    // Sampled 1.5 s and 6.5 s into a 7.5 s run: start-up is over, and the menu sits untouched.
    const double from = 1.5, to = 6.5, length = 7.5;
    double floor = std::max(0.0, cpuRate(b.empty(length, {from, to}), from, to));  // 0 prints as none
    for (const char* scene : {"Consent", "Start_menu", "Main_Menu", "Vehicle", "Level_Selection"}) {
        ChildRun r = b.game({"--scene", scene, "--script", b.script(length)}, b.fresh("data"), {from, to});
        double rate = cpuRate(r, from, to);
        if (!r.ok || rate < 0) {
            goals.notMeasured(std::string("still menu ") + scene, "a run failed");
            continue;
        }
        goals.atMost(std::string("still menu \"") + scene + "\"", rate, 0.05, "CPU-s/s", floor);
    }
    // The mission briefing's camera keeps cutting and gliding between shots: a menu with motion,
    // drawn at the menus' frame cap (30 fps; the player's 30/60 applies to a level in play). Our
    // own goal: half a core at most.
    ChildRun r = b.game({"--scene", "Objective_Scene", "--script", b.script(length)}, b.fresh("data"), {from, to});
    double rate = cpuRate(r, from, to);
    if (!r.ok || rate < 0)
        goals.notMeasured("menu with motion \"Objective_Scene\"", "a run failed");
    else
        goals.atMost("menu with motion \"Objective_Scene\" at the menus' 30 fps", rate, 0.5, "CPU-s/s", floor);
}

void windowedMemory(Bench& b, bench::Goals& goals) {
    std::string data = b.fresh("data");
    ChildRun set = run({ROADMORPH_BINARY, "--data-dir", data, "progress", "set", "LevelNo", std::to_string(kBusiestLevel)}, {});
    ChildRun play = b.game({"--scene", "Game_Play", "--script", b.script(8)}, data);
    ChildRun e = b.empty(8);
    if (!set.ok || !play.ok || !e.ok) {
        goals.notMeasured("peak memory in play", "a run failed");
        return;
    }
    goals.atMost("peak memory of level " + std::to_string(kBusiestLevel) + " in a window, 8 s", play.peakMb, 200, "MB",
                 e.peakMb);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--empty-window") == 0) return emptyWindow(std::atof(argv[2]));
    bench::Goals goals;
    if (!std::getenv("DISPLAY")) {
        goals.notMeasured("window figures", "no X display; run under xvfb-run -a");
        return goals.exitCode();
    }
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) {
        goals.notMeasured("window figures", "cannot find this program");
        return goals.exitCode();
    }
    Bench b(self);
    firstFrame(b, goals);
    stillMenus(b, goals);
    windowedMemory(b, goals);
    return goals.exitCode();
}
