// Frame-step dispatch and sequence resume costs, each against a floor measured in the same run.
#include <benchmark/benchmark.h>

#include "bench/goals.h"

#include <chrono>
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

// The floor: the same virtual call on the same number of heap objects, no engine around it. This
// file is built without devirtualisation (bench/CMakeLists.txt): the compiler sees every class
// here and would otherwise turn the floor's calls into direct ones, which the engine's dispatch,
// compiled apart from the components it calls, can never be.
struct RawBase {
    virtual ~RawBase() = default;
    virtual void update() = 0;
};
struct RawTicker : RawBase {
    int ticks = 0;
    void update() override { ++ticks; }
};

void BM_RawVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<RawBase>> items;
    for (int i = 0; i < kComponents; ++i) items.push_back(std::make_unique<RawTicker>());
    for (auto _ : state) {
        for (auto& item : items) item->update();
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_call"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kComponents,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The same floor over the engine's own component objects: what is left of the gap is the engine's
// bookkeeping, not where the objects sit in memory.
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

BENCHMARK(BM_RawVirtualLoop);
BENCHMARK(BM_RawVirtualLoopOverComponents);
BENCHMARK(BM_FrameStepDispatch);
BENCHMARK(BM_SequenceResume);

// Collects the per-call figures so the run ends with the ratios the goals are stated in.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            auto it = r.counters.find("ns_per_call");
            if (it == r.counters.end()) it = r.counters.find("ns_per_resume");
            if (it == r.counters.end()) continue;
            double ns = it->second.value * 1e9;
            std::string name = r.benchmark_name();
            if (name == "BM_RawVirtualLoop") packedFloor_ = ns;
            if (name == "BM_RawVirtualLoopOverComponents") floor_ = ns;
            if (name.find("FrameStep") != std::string::npos) step_ = ns;
            if (name.find("Sequence") != std::string::npos) resume_ = ns;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        goals.atMost("frame step over 10k components, a call", step_, 20, "ns", floor_);
        goals.ratioAtMost("  the same against a raw virtual loop over the same components", step_, floor_, 2, "ns");
        goals.ratioAtMost("  the same against a raw virtual loop over packed objects", step_, packedFloor_, 2, "ns");
        goals.atMost("timed sequence resume", resume_, 100, "ns");
    }
    bench::Goals goals;

private:
    double floor_ = 0, packedFloor_ = 0, step_ = 0, resume_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.goals.exitCode();
}
