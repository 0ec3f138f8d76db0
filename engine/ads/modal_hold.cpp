/*
 * Counts nested holds, setting the engine's time scale and master volume to zero at the first and
 * putting the saved values back at the last.
 */
#include "engine/ads/modal_hold.h"

#include "engine/audio/audio_backend.h"
#include "engine/core/engine.h"

namespace rm::ads {

ModalHold::~ModalHold() {
    if (engine_) engine_->removeSystem(this);
}

ModalHold& ModalHold::of(Engine& engine) {
    if (ModalHold* existing = engine.findService<ModalHold>()) return *existing;
    ModalHold& hold = engine.provide<ModalHold>(std::make_unique<ModalHold>());
    hold.engine_ = &engine;
    engine.addSystem(&hold);
    return hold;
}

void ModalHold::acquire() {
    // Only the first hold saves: a nested one would read the zeros already set, and release would
    // then restore those.
    if (holds_++ > 0) return;
    savedTimeScale_ = engine_->time().timeScale;
    engine_->time().timeScale = 0;
    if (AudioBackend* audio = AudioBackend::find(*engine_)) {
        savedVolume_ = audio->masterVolume();
        audio->setMasterVolume(0);
    }
}

void ModalHold::release() {
    // A release with no hold open does nothing, so the count cannot go negative.
    if (holds_ == 0 || --holds_ > 0) return;
    engine_->time().timeScale = savedTimeScale_;
    if (AudioBackend* audio = AudioBackend::find(*engine_)) audio->setMasterVolume(savedVolume_);
}

void ModalHold::afterInput(Engine& engine) {
    // Reassigned on each call, so a press does not linger into the next frame.
    backPressed_ = held() && engine.input().backKeyReleased();
    if (held()) engine.input().suppressKeys();
}

}  // namespace rm::ads
