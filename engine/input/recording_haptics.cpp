#include "engine/input/recording_haptics.h"

namespace rm {

void RecordingHaptics::start(float strength, double seconds) {
    // Halving rather than dropping one at a time keeps the cost of a call constant on average.
    if (rumbles_.size() >= kRecordLimit)
        rumbles_.erase(rumbles_.begin(), rumbles_.begin() + static_cast<long>(kRecordLimit / 2));
    rumbles_.push_back({strength, seconds});
}

void RecordingHaptics::clear() {
    rumbles_.clear();
    stops_ = 0;
}

}  // namespace rm
