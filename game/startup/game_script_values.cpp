/*
 * Registers three values that UI scripts can print by name. Each lambda looks its component up in
 * the engine's world anew on every call, so no pointer is held between calls, and falls back to a
 * fixed text when there is none.
 */
#include "game/startup/game_script_values.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/script/script_values.h"
#include "game/level/hurdle_detection.h"
#include "game/player/lock_on.h"
#include "game/player/shot_tally.h"

namespace rm {

void addGameScriptValues() {
    addScriptValue("shots", [](Engine& engine) {
        const ShotTally* tally = ShotTally::of(engine.world());
        return tally ? std::to_string(tally->fired) + " " + std::to_string(tally->landed) : std::string("0 0");
    });
    addScriptValue("lockon", [](Engine& engine) {
        const LockOn* lock = LockOn::of(engine.world());
        const GameObject* locked = lock ? lock->locked() : nullptr;
        return locked ? locked->name() : std::string("-");
    });
    addScriptValue("hits", [](Engine& engine) {
        const HurdleDetection* harm = engine.world().findObjectOfType<HurdleDetection>();
        // Health lost divided by the damage of one hit: 6 points lost at 2 a hit give 3.
        return std::to_string(harm ? (harm->maxHealth - HurdleDetection::health) / HurdleDetection::kHitDamage : 0);
    });
}

}  // namespace rm
