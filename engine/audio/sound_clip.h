#pragma once
// Immutable mono PCM sound, shared by every source that plays it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rm {

/// Storage of a clip's samples.
enum class SampleFormat { Float32, Int16 };

/// A mono PCM clip; made only through fromFloat / fromInt16.
class SoundClip {
public:
    /// A clip of float samples in -1..1; throws std::invalid_argument unless the rate is 22050 or
    /// 44100 Hz.
    static std::shared_ptr<const SoundClip> fromFloat(std::string name, int sampleRate,
                                                      std::vector<float> samples);
    /// A clip of signed 16-bit samples; same rate rule.
    static std::shared_ptr<const SoundClip> fromInt16(std::string name, int sampleRate,
                                                      std::vector<int16_t> samples);

    /// Name shown in logs and audio records.
    const std::string& name() const { return name_; }
    /// Samples per second: 22050 or 44100.
    int sampleRate() const { return sampleRate_; }
    /// How the samples are stored.
    SampleFormat format() const { return format_; }
    /// Number of samples (one channel).
    size_t frames() const;
    /// Length in seconds.
    double duration() const { return static_cast<double>(frames()) / sampleRate_; }
    /// Sample `i` as a float in -1..1, whatever the format; throws std::out_of_range past the end.
    float sample(size_t i) const;
    /// The samples of a Float32 clip (empty for Int16).
    const std::vector<float>& floatSamples() const { return float_; }
    /// The samples of an Int16 clip (empty for Float32).
    const std::vector<int16_t>& int16Samples() const { return int16_; }
    /// Process-unique id: back ends cache converted data by it.
    uint64_t id() const { return id_; }

private:
    SoundClip(std::string name, int sampleRate, SampleFormat format);
    std::string name_;
    int sampleRate_;
    SampleFormat format_;
    std::vector<float> float_;
    std::vector<int16_t> int16_;
    uint64_t id_;
};

/// How clips are held: shared and immutable.
using SoundClipPtr = std::shared_ptr<const SoundClip>;

}  // namespace rm
