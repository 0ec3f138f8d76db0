// How the frame grows with the number of enemies: level 10 of "Game_Play" headless, with copies
// of its eagles on patrols spread over the map (the player parked out of their reach, so they
// patrol rather than end the level). Each figure is the frame's cost per added eagle against the
// level with none added, measured in the same run (the quietest of five runs each); the goal is
// a flat cost from 10 to 300.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/frame_times.h"
#include "bench/game_setup.h"
#include "bench/goals.h"
#include "engine/physics/rigid_body.h"
#include "game/level/game_play_controller.h"
#include "game/level/level_layout.h"
#include "game/player/robot_transformation.h"
#include "game/scenes/enemy_placement.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kLevel = 10;
constexpr int kWarmFrames = 60;
constexpr int kMeasuredFrames = 1000;
constexpr int kRepeats = 5;  // the quietest of five runs: at 10 eagles the difference is a few us

void parkOutOfReach(rm::GameObject* form) {
    if (!form) return;
    if (auto* body = form->getComponent<rm::RigidBody>()) body->setKinematic(true);
    form->transform().setPosition({3000, 0, 3000});
}

// Median frame time, in milliseconds, of level 10 with `extra` more eagles, at their patrols'
// height or (`low`) a metre off the ground, among the lamps, cars and buildings.
double frameWith(int extra, bool low) {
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
    parkOutOfReach(wiring.robot);
    for (auto& car : rm::RobotTransformation::instance->cars) parkOutOfReach(car.tryGet());

    const rm::LevelLayout layout = rm::loadLevelLayout(kLevel);
    rm::GameObject& group = *world.findIncludingInactive("Enemies" + std::to_string(kLevel));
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
    engine.runFrames(kWarmFrames);
    std::vector<double> ms;
    for (int i = 0; i < kMeasuredFrames; ++i) {
        auto t = Clock::now();
        engine.frame();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t).count());
    }
    return bench::summarise(ms).medianMs;
}

}  // namespace

int main() {
    bench::QuietLog quiet;
    bench::Goals goals;
    const int counts[] = {10, 30, 100, 300};
    for (bool low : {false, true}) {
        const char* where = low ? "a metre off the ground" : "at patrol height";
        auto quietest = [&](int n) {
            double best = 1e9;
            for (int r = 0; r < kRepeats; ++r) best = std::min(best, frameWith(n, low));
            return best;
        };
        double base = quietest(0);
        std::vector<double> perEnemyUs;
        for (int n : counts) {
            double frame = quietest(n);
            double us = std::max(0.0, (frame - base) * 1000.0 / n);
            perEnemyUs.push_back(us);
            std::printf("level %d with %3d more eagles %s: %.3f ms a frame (none added: %.3f ms), %.1f us per eagle\n",
                        kLevel, n, where, frame, base, us);
        }
        goals.ratioAtMost(std::string("frame cost per eagle ") + where + " at 300 against at 10", perEnemyUs.back(),
                          perEnemyUs.front(), 1.5, "us");
    }
    return goals.exitCode();
}
