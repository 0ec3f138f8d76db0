// Physics step through the engine against Bullet stepping the same world alone.
//
// The world: a ground, a walled pen, 300 dynamic boxes piled in it, 20 kinematic paddles that
// sweep through the pile (so it never falls asleep) and 2 trigger volumes inside the pen. Our side
// runs whole headless engine frames at a fixed 0.02 s dt with only the physics system installed;
// the floor builds the same bodies straight in Bullet and calls stepSimulation. Both get the same
// warm-up so the pile has formed, then each iteration is one 0.02 s step.
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <benchmark/benchmark.h>

#include "bench/goals.h"
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

// Heap allocations made through operator new: the engine side should make none per step once warm.
std::atomic<long> gAllocations{0};

// A zero-byte request asks malloc for one byte, since malloc(0) may return null and that would be
// taken here for running out of memory. The count needs no ordering with other memory, so a
// relaxed add is enough. Blocks taken straight from malloc are not counted.
void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// GCC cannot see that this pairs with the replacement operator new above.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace {

// boxStart puts 100 boxes in a layer, so 300 makes three full layers.
constexpr int kBoxes = 300;
constexpr int kMovers = 20;
// At kDt this is 3 s of simulated time, and the 500 measured steps that follow are another 10 s.
constexpr int kWarmupSteps = 150;
constexpr int kMeasuredSteps = 500;
constexpr float kDt = 0.02f;
// Distance from the centre to the inner face of each wall. Box and paddle start positions are
// chosen to fit inside it, so shrinking it means changing boxStart and moverAt too.
constexpr float kPenHalf = 5.0f;
// Engine defaults that the floor must match to simulate the same bodies.
constexpr float kBoxMargin = 0.04f;

struct Block {
    glm::vec3 position;
    glm::vec3 size;
};

// Ground and the pen's four walls.
std::vector<Block> statics() {
    // Walls are centred half a thickness beyond kPenHalf, at 5.25, which leaves their inner faces
    // at exactly 5. The length w comes to 11, so neighbouring walls overlap at the corners and
    // leave no gap for a box to escape.
    const float h = 4.0f, t = 0.5f, w = 2 * kPenHalf + 2 * t;
    // One unit thick and centred at -0.5, so the ground's top is at y = 0, where the walls also
    // start.
    return {{{0, -0.5f, 0}, {40, 1, 40}},
            {{kPenHalf + t / 2, h / 2, 0}, {t, h, w}},
            {{-kPenHalf - t / 2, h / 2, 0}, {t, h, w}},
            {{0, h / 2, kPenHalf + t / 2}, {w, h, t}},
            {{0, h / 2, -kPenHalf - t / 2}, {w, h, t}}};
}

glm::vec3 boxStart(int i) {
    // Splits the index into digits: box 237 is layer 2, row 3, column 7.
    const int layer = i / 100, row = (i / 10) % 10, col = i % 10;
    // A little stagger per layer so the pile tumbles instead of stacking like bricks.
    const float shift = 0.2f * static_cast<float>(layer % 2);
    // Box 237 starts at (2.25, 2.4, -1.35). The 0.9 spacing leaves 0.4 between boxes of side 0.5,
    // so none overlap at the start. The outermost centre, with the stagger, is 4.25 from the
    // middle, which puts the box's face at 4.5, inside the pen.
    return {-4.05f + 0.9f * static_cast<float>(col) + shift, 0.6f + 0.9f * static_cast<float>(layer),
            -4.05f + 0.9f * static_cast<float>(row) - shift};
}

const glm::vec3 kBoxSize{0.5f};
const glm::vec3 kMoverSize{0.3f, 0.8f, 1.2f};
const glm::vec3 kTriggerSize{2.0f};
const glm::vec3 kTriggerAt[2] = {{-2.5f, 1.5f, 2.5f}, {2.5f, 1.5f, -2.5f}};

// The pose depends on nothing but the paddle's index and the step number, so both benchmarks drive
// identical paths. Paddles sit 0.46 apart in z, from -4.4 to 4.34, which with their half depth of
// 0.6 just fits between the walls. They swing 3.8 either way in x, each 0.7 rad out of phase with
// the next, and their lower edge runs along the ground.
glm::vec3 moverAt(int i, int step) {
    const float t = static_cast<float>(step) * kDt;
    const float z = -4.4f + 0.46f * static_cast<float>(i);
    return {3.8f * std::sin(0.9f * t + 0.7f * static_cast<float>(i)), 0.4f, z};
}

// Mean per-step count of bodies that the solver is moving, so the figures show the pile stayed awake.
template <class World>
double activeBodies(World& w) {
    int n = 0;
    auto& objects = w.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        // upcast gives null for objects that are not rigid bodies, such as the trigger ghosts. The
        // paddles are left out as kinematic, so the result can be at most kBoxes.
        const btRigidBody* rb = btRigidBody::upcast(objects[i]);
        if (rb && !rb->isStaticOrKinematicObject() && rb->isActive()) ++n;
    }
    // This is the count at one moment; the callers add it up over the steps and divide by the
    // iterations.
    return n;
}

// Building the world and warming it up happen before the loop over `state`, so neither is timed.
// Bodies, sizes and start poses must stay in step with BM_BulletAlone, or the ratio compares two
// different worlds.
void BM_PhysicsThroughEngine(benchmark::State& state) {
    rm::Engine::Options options;
    options.headless = true;
    options.fixedDt = kDt;
    rm::Engine engine(options);
    rm::PhysicsWorld& physics = rm::PhysicsWorld::install(engine);
    rm::World& world = engine.world();
    for (const Block& b : statics()) {
        rm::GameObject& o = world.createObject("static");
        o.transform().setPosition(b.position);
        o.addComponent<rm::BoxCollider>(b.size);
    }
    for (int i = 0; i < kBoxes; ++i) {
        rm::GameObject& o = world.createObject("box");
        o.transform().setPosition(boxStart(i));
        o.addComponent<rm::BoxCollider>(kBoxSize);
        o.addComponent<rm::RigidBody>();
    }
    // These pointers are kept while more objects are created, so they rely on a transform staying
    // at its address.
    std::vector<rm::Transform*> movers;
    for (int i = 0; i < kMovers; ++i) {
        rm::GameObject& o = world.createObject("mover");
        o.transform().setPosition(moverAt(i, 0));
        o.addComponent<rm::BoxCollider>(kMoverSize);
        o.addComponent<rm::RigidBody>().setKinematic(true);
        movers.push_back(&o.transform());
    }
    for (const glm::vec3& at : kTriggerAt) {
        rm::GameObject& o = world.createObject("trigger");
        o.transform().setPosition(at);
        o.addComponent<rm::BoxCollider>(kTriggerSize).setTrigger(true);
    }

    int step = 0;
    // Poses are set before the frame runs, so its physics step sees them. The step number goes up
    // first because pose 0 was already used to place the paddles.
    auto frame = [&] {
        ++step;
        for (int i = 0; i < kMovers; ++i) movers[i]->setPosition(moverAt(i, step));
        engine.frame();
    };
    for (int i = 0; i < kWarmupSteps; ++i) frame();
    double active = 0, manifolds = 0;
    // Both baselines are read after the warm-up, so set-up allocations and warm-up steps stay out
    // of the figures.
    const uint64_t stepsBefore = physics.stepCount();
    const long allocationsBefore = gAllocations.load();
    for (auto _ : state) {
        frame();
        // Counting runs inside the timed loop, but the Bullet side does the same, so the cost
        // falls on both.
        active += activeBodies(physics.bulletWorld());
        manifolds += physics.bulletWorld().getDispatcher()->getNumManifolds();
    }
    state.counters["allocs"] = static_cast<double>(gAllocations.load() - allocationsBefore) /
                               static_cast<double>(state.iterations());
    // Time per iteration is comparable only if each frame makes one step: 500 iterations must
    // raise stepCount by 500. A run marked with an error is left out of the medians by ReportRuns.
    if (physics.stepCount() - stepsBefore != static_cast<uint64_t>(state.iterations()))
        state.SkipWithError("not one physics step per frame");
    state.counters["active"] = active / static_cast<double>(state.iterations());
    state.counters["manifolds"] = manifolds / static_cast<double>(state.iterations());
}

void BM_BulletAlone(benchmark::State& state) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    // Bullet fills a pair-caching ghost's own overlap list through this callback. Without it the
    // floor would skip the work of tracking what is inside the triggers.
    btGhostPairCallback ghostPairs;
    broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs);
    world.setGravity(btVector3(0, -9.81f, 0));

    // The world and the bodies hold plain pointers, and these vectors own what they point to.
    // Shapes are declared first so that they outlive the objects using them.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    auto boxShape = [&](glm::vec3 size) {
        // btBoxShape takes half extents, hence the division by two.
        auto s = std::make_unique<btBoxShape>(btVector3(size.x / 2, size.y / 2, size.z / 2));
        // The margin is capped at a quarter of the smallest half extent. A crate would allow
        // 0.0625 and so keeps 0.04, while a paddle, 0.3 at its thinnest, gets 0.0375.
        s->setMargin(std::min(kBoxMargin, 0.25f * std::min({size.x, size.y, size.z}) / 2));
        shapes.push_back(std::move(s));
        return shapes.back().get();
    };
    auto at = [](glm::vec3 p) { return btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)); };

    for (const Block& b : statics()) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(boxShape(b.size));
        o->setWorldTransform(at(b.position));
        // Static objects are masked from one another, so the broadphase makes no ground-wall or
        // wall-wall pairs.
        world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        objects.push_back(std::move(o));
    }
    btCollisionShape* crate = boxShape(kBoxSize);
    btVector3 inertia;
    crate->calculateLocalInertia(1.0f, inertia);
    // The engine's default angular drag of 0.05 per second, as damping per fixed step.
    const float angularDamping = static_cast<float>(1.0 - std::pow(1.0 + 0.05 * kDt, -1.0 / kDt));
    for (int i = 0; i < kBoxes; ++i) {
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, crate, inertia);
        auto body = std::make_unique<btRigidBody>(info);
        body->setWorldTransform(at(boxStart(i)));
        // Bullet multiplies angular velocity by pow(1 - damping, dt) each step. The damping here
        // is about 0.0488, which over 0.02 s gives a factor of 1 / 1.001, the same as dividing by
        // 1 + 0.05 * kDt.
        body->setDamping(0, angularDamping);
        world.addRigidBody(body.get());
        objects.push_back(std::move(body));
    }
    std::vector<btRigidBody*> movers;
    btCollisionShape* paddle = boxShape(kMoverSize);
    for (int i = 0; i < kMovers; ++i) {
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, paddle);
        auto body = std::make_unique<btRigidBody>(info);
        // A mass of zero makes Bullet flag the body as static, so that flag is cleared as the
        // kinematic one is set. This comes before addRigidBody, which picks the collision filter
        // from the flags.
        body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setActivationState(DISABLE_DEACTIVATION);
        body->setWorldTransform(at(moverAt(i, 0)));
        // Bullet works out a kinematic body's velocity from the change since its interpolation
        // transform. Left at the origin, the last paddle's z of 4.34 would read as 217 units per
        // second on the first step and fling the boxes it touches.
        body->setInterpolationWorldTransform(body->getWorldTransform());
        world.addRigidBody(body.get());
        movers.push_back(body.get());
        objects.push_back(std::move(body));
    }
    for (const glm::vec3& p : kTriggerAt) {
        auto ghost = std::make_unique<btPairCachingGhostObject>();
        ghost->setCollisionShape(boxShape(kTriggerSize));
        // Overlaps are still detected, but boxes pass through the trigger without being pushed.
        ghost->setCollisionFlags(ghost->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        ghost->setActivationState(DISABLE_DEACTIVATION);
        ghost->setWorldTransform(at(p));
        world.addCollisionObject(ghost.get(), btBroadphaseProxy::SensorTrigger,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::SensorTrigger);
        objects.push_back(std::move(ghost));
    }

    int step = 0;
    auto frame = [&] {
        ++step;
        for (int i = 0; i < kMovers; ++i) movers[i]->setWorldTransform(at(moverAt(i, step)));
        // With zero substeps allowed, Bullet takes exactly one step of kDt and carries no leftover
        // time to the next call.
        world.stepSimulation(kDt, 0);
    };
    for (int i = 0; i < kWarmupSteps; ++i) frame();
    double active = 0, manifolds = 0;
    const long allocationsBefore = gAllocations.load();
    for (auto _ : state) {
        frame();
        active += activeBodies(world);
        manifolds += dispatcher.getNumManifolds();
    }
    state.counters["allocs"] = static_cast<double>(gAllocations.load() - allocationsBefore) /
                               static_cast<double>(state.iterations());
    state.counters["active"] = active / static_cast<double>(state.iterations());
    state.counters["manifolds"] = manifolds / static_cast<double>(state.iterations());
    // The objects are destroyed before the world, being declared after it, so they must be taken
    // out first or the world's destructor would reach freed memory.
    for (auto& o : objects) world.removeCollisionObject(o.get());
}

// Interleaved repetitions, so drift in the machine's speed hits both sides alike.
void registerAll() {
    // Five runs of each side, an odd number, so the median is a run that really happened.
    for (int r = 0; r < 5; ++r) {
        benchmark::RegisterBenchmark("BM_PhysicsThroughEngine", BM_PhysicsThroughEngine)
            ->Iterations(kMeasuredSteps)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_BulletAlone", BM_BulletAlone)
            ->Iterations(kMeasuredSteps)
            ->Unit(benchmark::kMillisecond);
    }
}

// Keeps every run's time per step, and prints the medians and their ratio after the table.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Aggregate rows, such as the means printed for repeated runs, are skipped so that
            // they do not enter the median as if they were runs.
            if (run.run_type != Run::RT_Iteration || run.iterations == 0 || run.error_occurred) continue;
            // The accumulated time is in seconds, so this is seconds per step; judge multiplies by
            // 1e3 for milliseconds. The function name leaves out the iteration suffix, which lets
            // judge look it up by the registered name.
            perStep_[run.run_name.function_name].push_back(run.real_accumulated_time /
                                                           static_cast<double>(run.iterations));
        }
    }

    /// The verdict into `goals`.
    void judge(bench::Goals& goals) const {
        const double ours = median("BM_PhysicsThroughEngine"), floor = median("BM_BulletAlone");
        const std::string what = "physics step (" + std::to_string(kBoxes) + " boxes, " + std::to_string(kMovers) +
                                 " kinematic, 2 triggers) against Bullet alone";
        // median returns -1 when a benchmark has no usable run, for example when a command-line
        // filter left it out. That counts as a missed goal.
        if (ours < 0 || floor < 0)
            goals.notMeasured(what, "run both benchmarks");
        else
            goals.ratioAtMost(what, ours * 1e3, floor * 1e3, 1.2, "ms");
    }

private:
    double median(const std::string& name) const {
        auto it = perStep_.find(name);
        if (it == perStep_.end() || it->second.empty()) return -1;
        // Sorts a copy, which leaves the stored times in run order. With an even count the two
        // middle values are averaged: 1.0, 1.2, 1.3 and 1.5 give 1.25.
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        return v.size() % 2 ? v[v.size() / 2] : 0.5 * (v[v.size() / 2 - 1] + v[v.size() / 2]);
    }

    std::map<std::string, std::vector<double>> perStep_;
};

}  // namespace

int main(int argc, char** argv) {
    // Initialize removes the flags it knows from argv, so whatever remains is reported as
    // unrecognised and ends the program with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    registerAll();
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::cout << '\n';
    bench::Goals goals;
    // The verdict needs the times collected during the run, so it can come only after
    // RunSpecifiedBenchmarks returns.
    reporter.judge(goals);
    benchmark::Shutdown();
    return goals.exitCode();
}
