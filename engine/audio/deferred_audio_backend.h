#pragma once
// A stand-in for a back end that is slow to open (probing for a sound device takes a tenth of a
// second where there is none), so the first frame need not wait for it. Voices started before
// open() start then, one-shots and loops alike, with their volumes; their ids stay valid. After
// open() every call goes straight to the real back end. Main thread only.
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace rm {

/// Holds voices until the real back end is made.
class DeferredAudioBackend : public AudioBackend {
public:
    /// Makes the real back end when open() is first called.
    using Factory = std::function<std::unique_ptr<AudioBackend>()>;
    explicit DeferredAudioBackend(Factory make) : make_(std::move(make)) {}

    /// Makes the real back end (once) and starts the voices held so far.
    void open();
    /// True once open() has run.
    bool opened() const { return real_ != nullptr; }

    VoiceId play(const SoundClipPtr& clip, float volume, bool loop) override;
    void stop(VoiceId voice) override;
    bool isPlaying(VoiceId voice) const override;
    void setVolume(VoiceId voice, float volume) override;
    void setMasterVolume(float volume) override;
    float masterVolume() const override { return master_; }

private:
    struct Held {
        VoiceId id;          ///< handed out before open(), from a range real back ends never reach
        SoundClipPtr clip;
        float volume;
        bool loop;
        VoiceId real = 0;    ///< the real voice once open() started it
    };
    const Held* held(VoiceId voice) const;
    VoiceId realVoice(VoiceId voice) const;

    Factory make_;
    std::unique_ptr<AudioBackend> real_;
    std::vector<Held> held_;
    float master_ = 1;
    VoiceId nextHeld_ = VoiceId(1) << 62;
};

/// Installs a DeferredAudioBackend (replacing any back end) that opens a MixerAudioBackend.
DeferredAudioBackend& installDeferredMixerAudio(Engine& engine);

}  // namespace rm
