// Settings store speed against its floors, in alternating rounds: a read against the bare hash-map
// lookup it wraps, a write against one bare SQLite commit with the same durability settings.
// Writes touch a real directory under $TMPDIR (or /tmp), so run this on the filesystem the figures
// should describe.
#include <benchmark/benchmark.h>

#include "bench/goals.h"
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/storage/settings_store.h"

namespace {

// Roughly the key set a finished game holds: per-level stars and bests, vehicles, options.
std::vector<std::string> gameKeys() {
    std::vector<std::string> keys = {"Coins", "Gems", "Music", "Sound", "Vibration", "Sensitivity",
                                     "SelectedVehicle", "AdsRemoved", "ConsentGiven", "TutorialDone"};
    for (int level = 1; level <= 10; ++level) {
        for (const char* suffix : {"_Stars", "_Unlocked", "_BestTime", "_Kills"}) {
            keys.push_back("Level_" + std::to_string(level) + suffix);
        }
    }
    for (int vehicle = 1; vehicle <= 8; ++vehicle) keys.push_back("Vehicle_" + std::to_string(vehicle) + "_Owned");
    return keys;
}

const std::string kReadKey = "Level_7_Stars";

class BenchDir {
public:
    BenchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "rm-bench-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (!mkdtemp(name.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
        path_ = name.data();
    }
    ~BenchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Names of benchmarks that could not set up; the summary must not quote their figures.
std::set<std::string>& failedBenchmarks() {
    static std::set<std::string> failed;
    return failed;
}

void skip(benchmark::State& state, const char* benchmarkName, const std::string& why) {
    failedBenchmarks().insert(benchmarkName);
    state.SkipWithError(why.c_str());
}

void BM_SettingsRead(benchmark::State& state) {
    auto store = rm::SettingsStore::inMemory();
    int v = 0;
    for (const std::string& key : gameKeys()) store->setInt(key, ++v);
    for (auto _ : state) benchmark::DoNotOptimize(store->getInt(kReadKey, 0));
}

void BM_MapReadFloor(benchmark::State& state) {
    std::unordered_map<std::string, int> map;
    int v = 0;
    for (const std::string& key : gameKeys()) map[key] = ++v;
    for (auto _ : state) {
        auto it = map.find(kReadKey);
        benchmark::DoNotOptimize(it == map.end() ? 0 : it->second);
    }
}

void BM_SettingsWrite(benchmark::State& state) {
    BenchDir dir;
    std::unique_ptr<rm::SettingsStore> store;
    try {
        store = rm::SettingsStore::open(dir.path());
        for (const std::string& key : gameKeys()) store->setInt(key, 0);
    } catch (const std::exception& e) {
        return skip(state, __func__, e.what());
    }
    int value = 0;
    for (auto _ : state) store->setInt(kReadKey, ++value);
}

void BM_SqliteCommitFloor(benchmark::State& state) {
    BenchDir dir;
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    std::string path = dir.path() + "/floor.db";
    bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK && sqlite3_busy_timeout(db, 5000) == SQLITE_OK &&
              sqlite3_exec(db,
                           "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                           "CREATE TABLE t(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;",
                           nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO t(key, value) VALUES(?1, ?2)", -1, &stmt, nullptr) ==
                  SQLITE_OK;
    if (!ok) {
        std::string why = sqlite3_errmsg(db);
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return skip(state, __func__, why);
    }
    int value = 0;
    for (auto _ : state) {
        sqlite3_bind_text(stmt, 1, kReadKey.data(), static_cast<int>(kReadKey.size()), SQLITE_STATIC);
        sqlite3_bind_int(stmt, 2, ++value);
        if (sqlite3_step(stmt) != SQLITE_DONE) {
            skip(state, __func__, sqlite3_errmsg(db));
            break;
        }
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

// Rounds of the four alternate, so a busy machine or disk slows floors and figures alike; each
// figure is its mean over the rounds.
constexpr int kRounds = 5;
void registerRounds() {
    for (int r = 0; r < kRounds; ++r) {
        benchmark::RegisterBenchmark("BM_MapReadFloor", BM_MapReadFloor)->MinTime(0.1);
        benchmark::RegisterBenchmark("BM_SettingsRead", BM_SettingsRead)->MinTime(0.1);
        benchmark::RegisterBenchmark("BM_SqliteCommitFloor", BM_SqliteCommitFloor)
            ->MinTime(0.2)
            ->UseRealTime()
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_SettingsWrite", BM_SettingsWrite)
            ->MinTime(0.2)
            ->UseRealTime()
            ->Unit(benchmark::kMicrosecond);
    }
}

// Prints the usual table and keeps wall time per iteration of each benchmark for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
            Total& t = totals_[run.run_name.function_name];
            t.seconds += run.real_accumulated_time;
            t.iterations += static_cast<double>(run.iterations);
        }
    }

    /// One verdict per goal into `goals`.
    void judge(bench::Goals& goals) const {
        double read = nanos("BM_SettingsRead"), readFloor = nanos("BM_MapReadFloor");
        double write = nanos("BM_SettingsWrite"), writeFloor = nanos("BM_SqliteCommitFloor");
        if (read < 0 || readFloor < 0)
            goals.notMeasured("settings read", "run both BM_SettingsRead and BM_MapReadFloor");
        else
            goals.atMostQuiet("settings read", read, 50, "ns", readFloor, kQuietReadFloorNs);
        if (write < 0 || writeFloor < 0) {
            goals.notMeasured("settings write", "run both BM_SettingsWrite and BM_SqliteCommitFloor");
            return;
        }
        // 2 ms where the disk commits faster than that; where the bare commit alone takes longer
        // (a busy or slow disk), the write may cost at most a quarter more than it.
        double writeMs = write * 1e-6, floorMs = writeFloor * 1e-6;
        goals.atMost("settings write (goal 2 ms, or 1.25x the bare commit when that is slower)", writeMs,
                     std::max(2.0, 1.25 * floorMs), "ms", floorMs);
    }

private:
    static constexpr double kQuietReadFloorNs = 9.5;  // the bare lookup on this machine, quiet
    struct Total {
        double seconds = 0;
        double iterations = 0;
    };

    // Nanoseconds per iteration, or a negative number when the benchmark did not run cleanly.
    double nanos(const std::string& name) const {
        auto it = totals_.find(name);
        if (it == totals_.end() || it->second.iterations == 0 || failedBenchmarks().count(name)) return -1;
        return it->second.seconds / it->second.iterations * 1e9;
    }

    std::map<std::string, Total> totals_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    registerRounds();
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::cout << '\n';
    bench::Goals goals;
    reporter.judge(goals);
    benchmark::Shutdown();
    return goals.exitCode();
}
