/*
 * Decides whether an interstitial may show now, from the rules, the count of levels started and
 * the real time of the last one shown, which callers keep current through the note functions.
 */
#include "game/ads/interstitial_cap.h"

#include <cmath>

#include "engine/core/engine.h"
#include "game/level/progress_keys.h"

namespace rm {

InterstitialCapRules InterstitialCap::rules;
int InterstitialCap::levelsStarted_ = 0;
std::optional<double> InterstitialCap::lastShown_;

bool validCapSeconds(double seconds) { return std::isfinite(seconds) && seconds >= 0 && seconds <= kMaxCapSeconds; }

void InterstitialCap::noteLevelStarted() { ++levelsStarted_; }

void InterstitialCap::noteShown(double now) { lastShown_ = now; }

std::optional<std::string> InterstitialCap::refusal(Engine& engine) {
    // "LevelOpen" passes 1 only through a win.
    if (rules.noneBeforeFirstWin && getKey(engine, keys::LevelOpen) <= 1) return "no win yet";
    if (rules.noneInFirstLevelOfRun && levelsStarted_ <= 1) return "first level of the run";
    double now = engine.time().realtime;
    // With a 90 s gap and one shown at 100, time 150 is refused as "one shown 50 s ago", while
    // exactly 190 passes.
    if (lastShown_ && now - *lastShown_ < rules.minSecondsBetween)
        return "one shown " + std::to_string(static_cast<int>(now - *lastShown_)) + " s ago";
    return std::nullopt;
}

void InterstitialCap::reset() {
    rules = {};
    levelsStarted_ = 0;
    lastShown_.reset();
}

}  // namespace rm
