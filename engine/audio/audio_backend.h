#pragma once
// Where sources send their sounds. A service: install one of the back ends (installMixerAudio for
// a real run, installRecordingAudio for tests and headless runs). Each play starts a voice with a
// process-unique id, so stopping an old voice never cuts a newer sound that reuses its channel.
// Main thread only.
#include <cstdint>

#include "engine/audio/sound_clip.h"

namespace rm {

class Engine;
class RecordingAudioBackend;
class MixerAudioBackend;

/// One started sound; 0 names none.
using VoiceId = uint64_t;

/// What a source plays, for the player's volume per kind.
enum class SoundKind { Effects, Music };

/// Plays and stops voices; the service sources talk to.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// Starts `clip` at `volume` (0..1, times the master volume), looping when asked; returns the
    /// new voice, or 0 when it could not play (no clip, no free channel).
    virtual VoiceId play(const SoundClipPtr& clip, float volume, bool loop) = 0;
    /// Stops the voice; ended or unknown voices are ignored.
    virtual void stop(VoiceId voice) = 0;
    /// True while the voice sounds (a looping voice until stopped).
    virtual bool isPlaying(VoiceId voice) const = 0;
    /// Changes a playing voice's volume.
    virtual void setVolume(VoiceId voice, float volume) = 0;
    /// Global volume 0..1 applied to every voice, for the game's sound setting.
    virtual void setMasterVolume(float volume) = 0;
    /// The global volume, 0..1.
    virtual float masterVolume() const = 0;

    /// Volume 0..1 (clamped) for every source of `kind`; sources apply it to their voices, playing
    /// ones included, within a frame.
    void setKindVolume(SoundKind kind, float volume);
    /// The volume of a kind, 0..1; 1 until set.
    float kindVolume(SoundKind kind) const { return kindVolume_[static_cast<int>(kind)]; }

    /// The installed back end; throws MissingService when there is none.
    static AudioBackend& of(Engine& engine);
    /// The installed back end, or nullptr.
    static AudioBackend* find(Engine& engine);

private:
    float kindVolume_[2] = {1, 1};
};

/// Installs a RecordingAudioBackend (replacing any back end) timed by the engine's real clock.
RecordingAudioBackend& installRecordingAudio(Engine& engine);
/// Installs a MixerAudioBackend (replacing any back end); falls back to the dummy driver.
MixerAudioBackend& installMixerAudio(Engine& engine);

}  // namespace rm
