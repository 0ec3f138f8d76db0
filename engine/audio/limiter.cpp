/*
 * Multiplies sample blocks by a gain that falls in one step when a block is too loud and climbs
 * back frame by frame. The gain carries over from block to block, so blocks must arrive in playing
 * order. The 16-bit overload converts to float, runs the float version and converts back.
 */
#include "engine/audio/limiter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace rm {

Limiter::Limiter(float makeup, float ceiling, float releaseSeconds, int sampleRate)
    : makeup_(makeup),
      ceiling_(ceiling),
      releaseStep_(makeup / std::max(1.0f, releaseSeconds * static_cast<float>(sampleRate))),
      gain_(makeup) {}

void Limiter::process(float* samples, size_t count, int channels) {
    if (channels < 1) channels = 1;
    float peak = 0;
    for (size_t i = 0; i < count; ++i) peak = std::max(peak, std::fabs(samples[i]));
    // No sample of the block may leave above the ceiling: the block's gain is capped at once.
    const float allowed = peak > 0 ? std::min(makeup_, ceiling_ / peak) : makeup_;
    // With a ceiling of 0.89, a peak of 0.5 allows 1.78, so a gain of 4 drops to 1.78 before the
    // first sample.
    if (allowed < gain_) gain_ = allowed;
    for (size_t i = 0; i < count; i += static_cast<size_t>(channels)) {
        gain_ = std::min(allowed, gain_ + releaseStep_);
        // All channels of a frame share one gain, which keeps the stereo balance.
        for (size_t c = 0; c < static_cast<size_t>(channels) && i + c < count; ++c) samples[i + c] *= gain_;
    }
}

void Limiter::process(int16_t* samples, size_t count, int channels) {
    std::vector<float> buffer(count);
    for (size_t i = 0; i < count; ++i) buffer[i] = static_cast<float>(samples[i]) / 32768.0f;
    process(buffer.data(), count, channels);
    // Multiplying by 32767 keeps +1.0 within int16_t.
    for (size_t i = 0; i < count; ++i)
        samples[i] = static_cast<int16_t>(std::lround(std::clamp(buffer[i], -1.0f, 1.0f) * 32767.0f));
}

}  // namespace rm
