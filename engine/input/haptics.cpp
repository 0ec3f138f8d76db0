/*
 * Gates and clamps rumble requests before they reach a back end's start(), and registers the
 * recording back end with the engine as its Haptics service.
 */
#include "engine/input/haptics.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/engine.h"
#include "engine/input/recording_haptics.h"

namespace rm {

void Haptics::rumble(float strength, double seconds) {
    // Non-finite values are rejected before the clamping, which would otherwise turn an infinite
    // duration into a full kLongestRumble.
    if (!enabled_ || !std::isfinite(strength) || !std::isfinite(seconds)) return;
    strength = std::min(strength, 1.0f);
    seconds = std::min(seconds, kLongestRumble);
    if (strength <= 0 || seconds <= 0) return;
    start(strength, seconds);
}

void Haptics::setEnabled(bool enabled) {
    if (enabled_ && !enabled) stop();
    enabled_ = enabled;
}

Haptics* Haptics::find(Engine& engine) { return engine.findService<Haptics>(); }

RecordingHaptics& installRecordingHaptics(Engine& engine) {
    auto haptics = std::make_unique<RecordingHaptics>();
    RecordingHaptics& ref = *haptics;
    engine.provide<Haptics>(std::move(haptics));
    return ref;
}

}  // namespace rm
