// How hard the game is, measured: the novice autopilot (a player's reaction time, aim error, thumb
// and tap pace, playing from what the screen shows) plays every level over ten seeds, and an idle
// player stands through every level. Prints both tables; the goals: the novice wins levels 1 to 3
// in at least 8 of 10 seeds and every level in at least 5; the idle player loses every level and
// is hit throughout once the enemies arrive.
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "bench/game_setup.h"
#include "bench/goals.h"
#include "game/level/hurdle_detection.h"
#include "game/level/time_controller.h"
#include "game/settings/player_settings.h"
#include "game/startup/autopilot.h"

namespace {

constexpr double kDt = 0.02;
constexpr int kSeeds = 10;

struct Outcome {
    bool won = false;
    double seconds = 0;     ///< game time until the result
    int hits = 0;           ///< health drops taken
    double firstHit = -1;   ///< game time of the first, -1 for none
    std::string line;       ///< the autopilot's result line
};

Outcome play(int level, const rm::AutopilotSkill& skill) {
    bench::QuietLog quiet;
    rm::Engine engine(rm::Engine::Options{true, kDt});
    bench::setUpGame(engine, level);
    // A player who has read the first-play guide: its cards hold the level and are not the fight.
    engine.service<rm::SettingsStore>().setInt(rm::settingKeys::GuideShown, 1);
    engine.loadSceneNow("Game_Play");
    std::ostringstream out;
    rm::Autopilot pilot(out, skill);
    const int limit = rm::TimeController().timeToCompleteLevels.at(static_cast<size_t>(level - 1));
    const long frames = static_cast<long>((limit + 10) / kDt);
    Outcome o;
    int health = rm::HurdleDetection::health;
    for (long f = 0; f < frames && !pilot.finished(); ++f) {
        pilot.beforeFrame(engine);
        if (pilot.finished()) break;
        engine.frame();
        if (rm::HurdleDetection::health < health) {
            o.hits += (health - rm::HurdleDetection::health) / rm::HurdleDetection::kHitDamage;
            if (o.firstHit < 0) o.firstHit = f * kDt;
        }
        health = rm::HurdleDetection::health;
        o.seconds = (f + 1) * kDt;
    }
    pilot.stop(engine);
    o.line = pilot.result();
    o.won = o.line.find(" won in ") != std::string::npos;
    return o;
}

}  // namespace

int main() {
    bench::Goals goals;
    std::printf("novice autopilot, 10 seeds a level (wins, mean game seconds of the wins and of all, mean hits taken)\n");
    std::printf("level  wins  won in  played  hits  seeds lost\n");
    for (int level = 1; level <= 10; ++level) {
        int wins = 0;
        double wonTime = 0, allTime = 0, hits = 0;
        std::string lost;
        for (int seed = 1; seed <= kSeeds; ++seed) {
            const Outcome o = play(level, rm::AutopilotSkill::novice(static_cast<uint32_t>(seed)));
            allTime += o.seconds;
            hits += o.hits;
            if (o.won) {
                ++wins;
                wonTime += o.seconds;
            } else {
                lost += " " + std::to_string(seed);
            }
        }
        std::printf("%5d  %4d  %6.1f  %6.1f  %4.1f %s\n", level, wins, wins ? wonTime / wins : 0.0, allTime / kSeeds,
                    hits / kSeeds, lost.c_str());
        std::fflush(stdout);
        const std::string what = "novice wins of level " + std::to_string(level);
        goals.atLeast(what, wins, level <= 3 ? 8 : 5, "of 10 seeds");
    }

    std::printf("idle player (hits a minute from the first hit, outcome)\n");
    for (int level = 1; level <= 10; ++level) {
        const Outcome o = play(level, rm::AutopilotSkill::idle());
        const double span = o.firstHit >= 0 ? o.seconds - o.firstHit : 0;
        const double perMinute = span > 0 ? o.hits * 60.0 / span : 0;
        std::printf("%5d  %3d hits, first at %5.1f s, %5.1f a minute: %s\n", level, o.hits, o.firstHit, perMinute,
                    o.line.c_str());
        std::fflush(stdout);
        const std::string what = "idle player in level " + std::to_string(level);
        goals.atMost(what + " wins", o.won ? 1 : 0, 0, "wins");
        goals.atLeast(what + ", hits a minute once hit", perMinute, 30, "hits/min");
    }
    return goals.exitCode();
}
