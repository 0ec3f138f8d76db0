// Frame-step dispatch and sequence resume costs, each against a floor measured in the same run,
// their rounds interleaved.
#include <benchmark/benchmark.h>

#include "bench/goals.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/engine.h"

namespace {

constexpr int kComponents = 10000;

class Ticker : public rm::Component {
public:
    int ticks = 0;
    void update() override { ++ticks; }
};

// The floors make the same virtual call on the same component class (bench/CMakeLists.txt builds
// this file without devirtualisation: the compiler sees every class here and would otherwise turn
// the floors' calls into direct ones, which the engine's dispatch, compiled apart from the
// components it calls, can never be). What is left of the gap is the engine's bookkeeping.

// Over the engine's own components, where the engine put them.
void BM_RawVirtualLoopOverComponents(benchmark::State& state) {
    rm::Engine engine(rm::Engine::Options{true, 0.02});
    std::vector<rm::Component*> items;
    for (int i = 0; i < kComponents; ++i) items.push_back(&engine.world().createObject("t").addComponent<Ticker>());
    for (auto _ : state) {
        for (rm::Component* c : items) c->update();
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_call"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kComponents,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Over components of the same class packed in one array, with no object around them: the best any
// layout could give. Printed for reference only; the verdict is on the engine's own components.
void BM_RawVirtualLoopOverPackedComponents(benchmark::State& state) {
    rm::Engine engine(rm::Engine::Options{true, 0.02});
    auto packed = std::make_unique<Ticker[]>(kComponents);
    std::vector<rm::Component*> items;
    for (int i = 0; i < kComponents; ++i) items.push_back(&packed[static_cast<size_t>(i)]);
    for (auto _ : state) {
        for (rm::Component* c : items) c->update();
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_call"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kComponents,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FrameStepDispatch(benchmark::State& state) {
    rm::Engine engine(rm::Engine::Options{true, 0.02});
    for (int i = 0; i < kComponents; ++i) engine.world().createObject("t").addComponent<Ticker>();
    engine.frame();  // first runs
    for (auto _ : state) {
        engine.world().runUpdates();
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_call"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kComponents,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

class Waiter : public rm::Component {
public:
    rm::Sequence loop() {
        for (;;) co_await rm::nextFrame();
    }
};

void BM_SequenceResume(benchmark::State& state) {
    rm::Engine engine(rm::Engine::Options{true, 0.02});
    constexpr int kSequences = 1000;
    for (int i = 0; i < kSequences; ++i) {
        auto& w = engine.world().createObject("w").addComponent<Waiter>();
        w.startSequence(w.loop(), "loop");
    }
    for (auto _ : state) {
        ++engine.time().frameCount;  // every sequence is due once per tick
        engine.scheduler().tick();
    }
    state.counters["ns_per_resume"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kSequences,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Rounds of the four alternate, so a busy machine slows floors and figures alike; the verdicts
// take each one's median round.
constexpr int kRounds = 7;
void registerRounds() {
    for (int r = 0; r < kRounds; ++r) {
        benchmark::RegisterBenchmark("BM_RawVirtualLoopOverPackedComponents", BM_RawVirtualLoopOverPackedComponents)
            ->MinTime(0.1);
        benchmark::RegisterBenchmark("BM_RawVirtualLoopOverComponents", BM_RawVirtualLoopOverComponents)->MinTime(0.1);
        benchmark::RegisterBenchmark("BM_FrameStepDispatch", BM_FrameStepDispatch)->MinTime(0.1);
        benchmark::RegisterBenchmark("BM_SequenceResume", BM_SequenceResume)->MinTime(0.1);
    }
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Collects the per-call figures so the run ends with the ratios the goals are stated in.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            auto it = r.counters.find("ns_per_call");
            if (it == r.counters.end()) it = r.counters.find("ns_per_resume");
            if (it == r.counters.end()) continue;
            perCall_[r.run_name.function_name].push_back(it->second.value * 1e9);
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const double floor = median(perCall_["BM_RawVirtualLoopOverComponents"]);
        const double packedFloor = median(perCall_["BM_RawVirtualLoopOverPackedComponents"]);
        const double step = median(perCall_["BM_FrameStepDispatch"]);
        const double resume = median(perCall_["BM_SequenceResume"]);
        const std::string rounds = " (median of " + std::to_string(kRounds) + " interleaved rounds)";
        goals.atMostQuiet("frame step over 10k components, a call" + rounds, step, 20, "ns", floor, kQuietFloorNs);
        goals.ratioAtMost("  the same against a raw virtual loop over the same components", step, floor, 2, "ns");
        // Not a verdict: how much of the gap is where the engine keeps its components in memory.
        std::printf("for reference, the same class packed in one array: %.4g ns a call (step %.3gx that)\n",
                    packedFloor, packedFloor > 0 ? step / packedFloor : 0.0);
        goals.atMostQuiet("timed sequence resume" + rounds, resume, 100, "ns", floor, kQuietFloorNs);
    }
    bench::Goals goals;

private:
    // The floor over the engine's components on this machine, quiet.
    static constexpr double kQuietFloorNs = 2.0;
    std::map<std::string, std::vector<double>> perCall_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    registerRounds();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.goals.exitCode();
}
