#pragma once
// A sound emitter on a scene object. play() runs the main clip (restarting it); playOneShot()
// layers short sounds over it without stopping anything; stop() ends the main clip only.
// Disabling the component or deactivating its object stops everything it started. Sounds go to
// the installed AudioBackend; with none installed every call quietly does nothing. Every voice
// sounds at its volume times the back end's volume for the source's kind.
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/component.h"

namespace rm {

/// Plays a main clip and overlapping one-shots on its object.
class AudioSource : public Component {
public:
    SoundClipPtr clip;         ///< the main clip
    bool loop = false;         ///< loop the main clip
    float volume = 1;          ///< 0..1; changes reach a playing main clip next frame
    bool playOnAwake = false;  ///< play the main clip each time the source goes live
    SoundKind kind = SoundKind::Effects;  ///< which of the player's volumes applies

    /// (Re)starts the main clip from the beginning; nothing without a clip or while not live.
    void play();
    /// Plays `oneShot` once at volume x volumeScale, overlapping whatever plays.
    void playOneShot(const SoundClipPtr& oneShot, float volumeScale = 1);
    /// Stops the main clip; one-shots play on.
    void stop();
    /// True while the main clip sounds.
    bool isPlaying() const;

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    struct OneShot {
        VoiceId voice;
        float volume;  ///< before the kind's volume
    };
    AudioBackend* backend() const;
    float kindGain() const;
    VoiceId main_ = 0;
    float mainVolume_ = 0;
    float appliedGain_ = 1;
    std::vector<OneShot> oneShots_;
};

}  // namespace rm
