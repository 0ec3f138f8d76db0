/*
 * Stands in for a back end that a factory makes later. Until open() runs, plays only queue in
 * held_ and are answered with ids counted up from 1 << 62; open() starts the queue and notes each
 * real id beside the held one. From then on calls are forwarded, with ids from before open()
 * translated through held_ first.
 */
#include "engine/audio/deferred_audio_backend.h"

#include <algorithm>

#include "engine/audio/mixer_audio_backend.h"
#include "engine/core/engine.h"

namespace rm {

void DeferredAudioBackend::open() {
    if (real_) return;
    real_ = make_();
    // Set before the held voices start, so that they begin at the chosen master level.
    real_->setMasterVolume(master_);
    for (Held& h : held_) h.real = real_->play(h.clip, h.volume, h.loop);
    // Voices the real back end refused are gone; the others keep their entry so their ids still
    // lead to the real voices.
    held_.erase(std::remove_if(held_.begin(), held_.end(), [](const Held& h) { return h.real == 0; }), held_.end());
}

const DeferredAudioBackend::Held* DeferredAudioBackend::held(VoiceId voice) const {
    for (const Held& h : held_)
        if (h.id == voice) return &h;
    return nullptr;
}

// An id without an entry passes through unchanged, since voices started after open() carry the
// real back end's own ids.
VoiceId DeferredAudioBackend::realVoice(VoiceId voice) const {
    const Held* h = held(voice);
    return h ? h->real : voice;
}

VoiceId DeferredAudioBackend::play(const SoundClipPtr& clip, float volume, bool loop) {
    if (real_) return real_->play(clip, volume, loop);
    if (!clip) return 0;
    held_.push_back({nextHeld_, clip, volume, loop});
    return nextHeld_++;
}

void DeferredAudioBackend::stop(VoiceId voice) {
    if (real_) real_->stop(realVoice(voice));
    // Erased only after the forwarded stop, which needs the entry to find the real id. Before
    // open() this alone cancels the queued play.
    held_.erase(std::remove_if(held_.begin(), held_.end(), [&](const Held& h) { return h.id == voice; }), held_.end());
}

bool DeferredAudioBackend::isPlaying(VoiceId voice) const {
    if (!real_) return held(voice) != nullptr;
    VoiceId real = realVoice(voice);
    return real != 0 && real_->isPlaying(real);
}

void DeferredAudioBackend::setVolume(VoiceId voice, float volume) {
    if (real_) {
        real_->setVolume(realVoice(voice), volume);
        return;
    }
    for (Held& h : held_)
        if (h.id == voice) h.volume = volume;
}

void DeferredAudioBackend::setMasterVolume(float volume) {
    // Clamped here too, so masterVolume() gives a value in 0..1 before and after open().
    master_ = std::clamp(volume, 0.0f, 1.0f);
    if (real_) real_->setMasterVolume(master_);
}

DeferredAudioBackend& installDeferredMixerAudio(Engine& engine) {
    auto backend = std::make_unique<DeferredAudioBackend>([] { return std::make_unique<MixerAudioBackend>(); });
    DeferredAudioBackend& ref = *backend;
    engine.provide<AudioBackend>(std::move(backend));
    return ref;
}

}  // namespace rm
