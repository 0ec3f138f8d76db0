// How the frame grows with the number of enemies: level 10 of "Game_Play" headless, with copies
// of its eagles on patrols spread over the map, all within reach of the player, who stands where
// the level starts him, so they hunt him and spread around him (his health is topped up before
// every frame, so the level never ends). Each figure is the frame's cost per added eagle: blocks
// of frames with the copies active alternate with blocks with them inactive (the floor), in the
// same play, so load weighs on both; the cost is the median over the pairs of blocks of the
// difference of their median frames. The goal is a flat cost from 10 to 300.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/frame_times.h"
#include "bench/game_setup.h"
#include "bench/goals.h"
#include "game/level/game_play_controller.h"
#include "game/level/hurdle_detection.h"
#include "game/level/level_layout.h"
#include "game/player/robot_transformation.h"
#include "game/scenes/enemy_placement.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kLevel = 10;
constexpr int kWarmFrames = 300;  // long enough for the copies to reach the player and take places
constexpr int kBlock = 100;       // frames with the copies, then as many without, in turn
constexpr int kBlocks = 8;        // of each
constexpr int kSettleFrames = 5;  // after each switch, not counted

struct Medians {
    double withMs = 0;     ///< median frame with the copies
    double withoutMs = 0;  ///< median frame without them
    double addedMs = 0;    ///< what the copies add: the median over block pairs of their difference
};

// Runs `frames` frames, keeping the health topped up, and adds their times to `ms` past the first
// `skip`.
void play(rm::Engine& engine, int frames, int skip, std::vector<double>& ms) {
    for (int i = 0; i < frames; ++i) {
        rm::HurdleDetection::health = 100;
        auto t = Clock::now();
        engine.frame();
        if (i >= skip) ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t).count());
    }
}

// Median frame times, in milliseconds, of level 10 with and without `extra` more eagles, at their
// patrols' height or (`low`) a metre off the ground, among the lamps, cars and buildings.
Medians frameWith(int extra, bool low) {
    rm::Engine engine(rm::Engine::Options{true, 0.02});
    bench::setUpGame(engine, kLevel);
    engine.loadSceneNow("Game_Play");
    engine.runFrames(2);

    rm::World& world = engine.world();
    auto* level = world.findObjectOfType<rm::GamePlayController>();
    rm::EnemyWiring wiring;
    wiring.robot = level->PlayerRobot.tryGet();
    wiring.robotBite = world.findIncludingInactive("RobotBiteRef");
    for (int i = 0; i < 5; ++i) wiring.carBites.push_back(world.findIncludingInactive("carbite" + std::to_string(i)));
    wiring.car = rm::RobotTransformation::instance->Car.tryGet();

    const rm::LevelLayout layout = rm::loadLevelLayout(kLevel);
    rm::GameObject& group =
        world.createObject("CopyEagles", world.findIncludingInactive("Enemies" + std::to_string(kLevel)));
    // Copies on a 20 m grid over the map, each on its original's patrol shape.
    const int columns = 18;
    for (int i = 0; i < extra; ++i) {
        rm::LevelLayout::Patrol patrol = layout.eagles[static_cast<size_t>(i) % layout.eagles.size()];
        glm::vec3 offset(-180.0f + 20.0f * (i % columns), 0.0f, -180.0f + 20.0f * (i / columns));
        glm::vec3 centre = patrol.path.front();
        for (glm::vec3& p : patrol.path) {
            p = p - glm::vec3(centre.x, 0, centre.z) + offset;
            if (low) p.y = 1;
        }
        rm::buildEagle(world, group, patrol, "CopyEagle" + std::to_string(i), wiring);
    }
    std::vector<double> with, without, warm, added;
    play(engine, kWarmFrames, kWarmFrames, warm);
    for (int b = 0; b < kBlocks; ++b) {
        std::vector<double> on, off;
        play(engine, kBlock, kSettleFrames, on);
        group.setActive(false);
        play(engine, kBlock, kSettleFrames, off);
        group.setActive(true);
        added.push_back(bench::summarise(on).medianMs - bench::summarise(off).medianMs);
        with.insert(with.end(), on.begin(), on.end());
        without.insert(without.end(), off.begin(), off.end());
    }
    std::sort(added.begin(), added.end());
    return {bench::summarise(with).medianMs, bench::summarise(without).medianMs,
            0.5 * (added[added.size() / 2 - 1] + added[added.size() / 2])};
}

}  // namespace

int main() {
    bench::QuietLog quiet;
    bench::Goals goals;
    const int counts[] = {10, 30, 100, 300};
    for (bool low : {false, true}) {
        const char* where = low ? "a metre off the ground" : "at patrol height";
        std::vector<double> perEnemyUs;
        for (int n : counts) {
            const Medians m = frameWith(n, low);
            const double us = m.addedMs * 1000.0 / n;
            perEnemyUs.push_back(us);
            std::printf("level %d with %3d more eagles %s: %.3f ms a frame (without them: %.3f ms), %.2f us per eagle\n",
                        kLevel, n, where, m.withMs, m.withoutMs, us);
        }
        goals.ratioAtMost(std::string("frame cost per eagle ") + where + " at 300 against at 10", perEnemyUs.back(),
                          perEnemyUs.front(), 1.5, "us");
    }
    return goals.exitCode();
}
