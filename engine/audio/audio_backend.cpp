/*
 * Holds the volume per sound kind and registers either back end under the AudioBackend type, which
 * is how sources look it up.
 */
#include "engine/audio/audio_backend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/mixer_audio_backend.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/engine.h"

namespace rm {

void AudioBackend::setKindVolume(SoundKind kind, float volume) {
    // Clamping alone would let NaN through, so non-finite values become silence; even positive
    // infinity gives 0, not 1.
    kindVolume_[static_cast<int>(kind)] = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

AudioBackend& AudioBackend::of(Engine& engine) { return engine.service<AudioBackend>(); }

AudioBackend* AudioBackend::find(Engine& engine) { return engine.findService<AudioBackend>(); }

RecordingAudioBackend& installRecordingAudio(Engine& engine) {
    auto backend = std::make_unique<RecordingAudioBackend>(&engine.time());
    // Taken before the move empties the pointer; the object itself stays put, so the reference
    // remains valid while the engine keeps it.
    RecordingAudioBackend& ref = *backend;
    engine.provide<AudioBackend>(std::move(backend));
    return ref;
}

MixerAudioBackend& installMixerAudio(Engine& engine) {
    auto backend = std::make_unique<MixerAudioBackend>();
    MixerAudioBackend& ref = *backend;
    engine.provide<AudioBackend>(std::move(backend));
    return ref;
}

}  // namespace rm
