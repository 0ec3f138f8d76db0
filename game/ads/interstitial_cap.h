#pragma once
// How often an interstitial may interrupt the player: at most one per `minSecondsBetween` of real
// time, none before the player's first win, and none during the first level played in a run. The
// rules are build settings ("interstitialCap" in build.json) that remote configuration may tune
// with the same checks. Player-asked ads (a button) are not capped.
#include <optional>
#include <string>

namespace rm {

class Engine;

/// The cap's rules.
struct InterstitialCapRules {
    double minSecondsBetween = 90;
    bool noneBeforeFirstWin = true;
    bool noneInFirstLevelOfRun = true;
};

/// The longest gap a cap may ask for, in seconds; longer (or negative, or not a number) is refused.
inline constexpr double kMaxCapSeconds = 3600;
/// Any thread: whether `seconds` is an acceptable minSecondsBetween.
bool validCapSeconds(double seconds);

class InterstitialCap {
public:
    /// Main thread: the rules in force (build settings, then remote tuning).
    static InterstitialCapRules rules;
    /// Main thread, level start: counts the levels played in this run.
    static void noteLevelStarted();
    /// Main thread: an interstitial went on screen at real time `now`.
    static void noteShown(double now);
    /// Main thread: why an interstitial may not show now, or nullopt when it may.
    static std::optional<std::string> refusal(Engine& engine);
    /// Tests and a fresh run: default rules, no level played, nothing shown.
    static void reset();

private:
    static int levelsStarted_;
    static std::optional<double> lastShown_;
};

}  // namespace rm
