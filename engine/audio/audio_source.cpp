/*
 * Turns a component's play and stop calls into back-end voices and remembers their ids, one for
 * the main clip and a list for one-shots. Each update compares the current volumes with those last
 * applied and sends changes to the sounding voices.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace rm {

AudioBackend* AudioSource::backend() const { return AudioBackend::find(engine()); }

float AudioSource::kindGain() const {
    AudioBackend* b = backend();
    return b ? b->kindVolume(kind) : 1.0f;
}

void AudioSource::play() {
    AudioBackend* b = backend();
    if (!b || !clip || !isActiveAndEnabled()) return;
    // The old voice is stopped first because its id is about to be overwritten, after which this
    // source could no longer stop it.
    if (main_) b->stop(main_);
    appliedGain_ = kindGain();
    main_ = b->play(clip, volume * appliedGain_, loop);
    mainVolume_ = volume;
}

void AudioSource::playOneShot(const SoundClipPtr& oneShot, float volumeScale) {
    AudioBackend* b = backend();
    if (!b || !oneShot || !isActiveAndEnabled()) return;
    // Forget finished one-shots so the list stays as short as what is sounding.
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                   [b](const OneShot& s) { return !b->isPlaying(s.voice); }),
                    oneShots_.end());
    float asked = volume * volumeScale;
    // The stored volume leaves out the kind's gain so update() can rescale it: 0.5 x 0.5 is kept
    // as 0.25 and plays at 0.1 under a gain of 0.4. A voice of 0 did not start and is not tracked.
    if (VoiceId v = b->play(oneShot, asked * kindGain(), false)) oneShots_.push_back({v, asked});
}

void AudioSource::stop() {
    AudioBackend* b = backend();
    if (b && main_) b->stop(main_);
    main_ = 0;
}

bool AudioSource::isPlaying() const {
    AudioBackend* b = backend();
    return b && main_ && b->isPlaying(main_);
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    stop();
    if (AudioBackend* b = backend())
        for (const OneShot& s : oneShots_) b->stop(s.voice);
    oneShots_.clear();
}

void AudioSource::update() {
    AudioBackend* b = backend();
    if (!b) return;
    float gain = b->kindVolume(kind);
    bool gainChanged = gain != appliedGain_;
    // A change to the source's own volume reaches only the main voice; one-shots keep the volume
    // they were asked for.
    if (main_ && (volume != mainVolume_ || gainChanged)) b->setVolume(main_, volume * gain);
    mainVolume_ = volume;
    if (gainChanged)
        for (const OneShot& s : oneShots_) b->setVolume(s.voice, s.volume * gain);
    appliedGain_ = gain;
}

}  // namespace rm
