/*
 * Builds clips from sample vectors and reads them back as floats. Both factories check the rate
 * before constructing anything, fill the one vector that matches the format and return the clip as
 * const. frames() and sample() then choose the vector by format_.
 */
#include "engine/audio/sound_clip.h"

#include <atomic>
#include <stdexcept>

namespace rm {

namespace {
// Atomic, so clips made on different threads still get different ids.
std::atomic<uint64_t> nextClipId{1};

void checkRate(const std::string& name, int rate) {
    if (rate != 22050 && rate != 44100)
        throw std::invalid_argument("sound clip '" + name + "': sample rate " + std::to_string(rate) +
                                    " is not 22050 or 44100");
}
}  // namespace

SoundClip::SoundClip(std::string name, int sampleRate, SampleFormat format)
    : name_(std::move(name)), sampleRate_(sampleRate), format_(format), id_(nextClipId++) {}

std::shared_ptr<const SoundClip> SoundClip::fromFloat(std::string name, int sampleRate,
                                                      std::vector<float> samples) {
    checkRate(name, sampleRate);
    // Uses new because std::make_shared cannot reach the private constructor.
    std::shared_ptr<SoundClip> clip(new SoundClip(std::move(name), sampleRate, SampleFormat::Float32));
    clip->float_ = std::move(samples);
    return clip;
}

std::shared_ptr<const SoundClip> SoundClip::fromInt16(std::string name, int sampleRate,
                                                      std::vector<int16_t> samples) {
    checkRate(name, sampleRate);
    std::shared_ptr<SoundClip> clip(new SoundClip(std::move(name), sampleRate, SampleFormat::Int16));
    clip->int16_ = std::move(samples);
    return clip;
}

size_t SoundClip::frames() const {
    return format_ == SampleFormat::Float32 ? float_.size() : int16_.size();
}

float SoundClip::sample(size_t i) const {
    if (format_ == SampleFormat::Float32) return float_.at(i);
    // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
    return static_cast<float>(int16_.at(i)) / 32768.0f;
}

}  // namespace rm
