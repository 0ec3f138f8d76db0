#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace rm {

AudioBackend* AudioSource::backend() const { return AudioBackend::find(engine()); }

void AudioSource::play() {
    AudioBackend* b = backend();
    if (!b || !clip || !isActiveAndEnabled()) return;
    if (main_) b->stop(main_);
    main_ = b->play(clip, volume, loop);
    mainVolume_ = volume;
}

void AudioSource::playOneShot(const SoundClipPtr& oneShot, float volumeScale) {
    AudioBackend* b = backend();
    if (!b || !oneShot || !isActiveAndEnabled()) return;
    // Forget finished one-shots so the list stays as short as what is sounding.
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                   [b](VoiceId v) { return !b->isPlaying(v); }),
                    oneShots_.end());
    if (VoiceId v = b->play(oneShot, volume * volumeScale, false)) oneShots_.push_back(v);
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
        for (VoiceId v : oneShots_) b->stop(v);
    oneShots_.clear();
}

void AudioSource::update() {
    if (!main_ || volume == mainVolume_) return;
    if (AudioBackend* b = backend()) b->setVolume(main_, volume);
    mainVolume_ = volume;
}

}  // namespace rm
