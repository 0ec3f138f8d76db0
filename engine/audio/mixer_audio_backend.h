#pragma once
// The real back end, on SDL2_mixer. When no sound card can be opened it re-opens SDL audio on the
// "dummy" driver, so a machine without sound runs the same code; if even that fails it stays
// silent and refuses plays. Clips are converted to the device format once and cached by clip id,
// scaled by the mix headroom; a limiter on the master mix restores the level and keeps every
// sample below full scale.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;

namespace rm {

class Limiter;

/// SDL2_mixer output, with the dummy driver as fallback.
class MixerAudioBackend : public AudioBackend {
public:
    /// Opens the device (or the dummy one) with `channels` mixing channels.
    explicit MixerAudioBackend(int channels = 32);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    VoiceId play(const SoundClipPtr& clip, float volume, bool loop) override;
    void stop(VoiceId voice) override;
    bool isPlaying(VoiceId voice) const override;
    void setVolume(VoiceId voice, float volume) override;
    void setMasterVolume(float volume) override;
    float masterVolume() const override { return master_; }

    /// True when a device (real or dummy) is open.
    bool open() const { return open_; }
    /// True when the dummy driver had to be used.
    bool usingDummyDriver() const { return dummy_; }
    /// Number of clips converted so far.
    size_t cachedClips() const { return cache_.size(); }

private:
    struct Cached {
        std::weak_ptr<const SoundClip> clip;
        std::vector<uint8_t> pcm;  ///< device format; the chunk points into it
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* chunkFor(const SoundClipPtr& clip);
    int channelOf(VoiceId voice) const;
    void applyVolume(int channel);
    /// The mixer's post-mix hook, on the audio thread.
    static void limit(void* self, uint8_t* stream, int bytes);

    bool open_ = false;
    bool dummy_ = false;
    bool ownsSubsystem_ = false;
    int deviceRate_ = 0;
    uint16_t deviceFormat_ = 0;
    int deviceChannels_ = 0;
    float master_ = 1;
    std::unordered_map<uint64_t, Cached> cache_;
    std::vector<VoiceId> channelVoice_;   ///< voice last started on each channel
    std::vector<float> channelVolume_;    ///< its volume before the master volume
    VoiceId next_ = 1;
    std::unique_ptr<Limiter> limiter_;  ///< touched only by the audio thread once open
};

}  // namespace rm
