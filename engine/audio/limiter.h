#pragma once
// The master mix's peak limiter. Voices are mixed with `kMixHeadroom` of headroom so that their
// sum stays clear of full scale; the limiter brings the mix back up by the same factor and holds
// every sample at or below its ceiling: the gain drops at once for a block whose peak would pass
// the ceiling and recovers smoothly over the release time. Runs on the audio thread.
#include <cstddef>
#include <cstdint>

namespace rm {

/// The factor every voice is scaled by before mixing (about -12 dB).
inline constexpr float kMixHeadroom = 0.25f;

/// A block peak limiter with make-up gain.
class Limiter {
public:
    /// `makeup` the gain it restores, `ceiling` the highest output level (full scale 1),
    /// `releaseSeconds` the time a full gain recovery takes at `sampleRate` frames a second.
    explicit Limiter(float makeup = 1 / kMixHeadroom, float ceiling = 0.89f, float releaseSeconds = 0.2f,
                     int sampleRate = 44100);

    /// Limits `count` interleaved samples of `channels` channels in place.
    void process(float* samples, size_t count, int channels);
    /// The same on 16-bit samples.
    void process(int16_t* samples, size_t count, int channels);

    /// The gain applied to the latest sample.
    float gain() const { return gain_; }
    /// The highest output level it lets through.
    float ceiling() const { return ceiling_; }

private:
    float makeup_, ceiling_, releaseStep_;
    float gain_;
};

}  // namespace rm
