/*
 * Keeps one copy of the player's settings and pushes it to sound, haptics and renderer. Changes
 * are saved, taken over, applied and then announced; the same values are applied again each frame
 * in afterInput. Focus changes arrive through a subscription and mute the sound without touching
 * the stored settings. An open settings screen is held by reference, and key input is kept for it.
 */
#include "game/settings/settings_service.h"

#include <algorithm>
#include <string>

#include "engine/ads/modal_hold.h"
#include "engine/audio/audio_backend.h"
#include "engine/core/dispatch.h"
#include "engine/core/engine.h"
#include "engine/input/haptics.h"
#include "engine/platform/app_focus.h"
#include "engine/render/renderer.h"
#include "engine/storage/settings_store.h"
#include "game/settings/interruptions.h"
#include "game/settings/settings_screen.h"

namespace rm {

namespace {

bool adHolds(Engine& engine) {
    const ads::ModalHold* hold = engine.findService<ads::ModalHold>();
    return hold && hold->held();
}

}  // namespace

PlayerSettingsService& PlayerSettingsService::install(Engine& engine) {
    if (PlayerSettingsService* existing = find(engine)) return *existing;
    auto service = std::make_unique<PlayerSettingsService>();
    service->engine_ = &engine;
    service->settings_ = PlayerSettings::load(engine.service<SettingsStore>());
    PlayerSettingsService& ref = engine.provide<PlayerSettingsService>(std::move(service));
    engine.addSystem(&ref);
    // The callback holds a reference to the service, so the destructor must unsubscribe before the
    // object goes.
    ref.focusSubscription_ = AppFocus::of(engine).changed.subscribe([&ref](bool focused) { ref.onFocus(focused); });
    // The event tells only of later changes, so an app that is already in the background at
    // install has to be asked here.
    ref.interrupted_ = !AppFocus::of(engine).focused();
    ref.apply();
    return ref;
}

PlayerSettingsService* PlayerSettingsService::find(Engine& engine) {
    return engine.findService<PlayerSettingsService>();
}

PlayerSettingsService::~PlayerSettingsService() {
    if (!engine_) return;
    engine_->removeSystem(this);
    // AppFocus is looked up without creating it, as it may already be gone when the engine is torn
    // down.
    if (AppFocus* focus = engine_->findService<AppFocus>()) focus->changed.unsubscribe(focusSubscription_);
}

void PlayerSettingsService::change(const PlayerSettings& settings) {
    if (settings == settings_) return;
    settings.save(engine_->service<SettingsStore>());
    settings_ = settings;
    // Applied before the event, so listeners find the new settings already in force.
    apply();
    changed.raise();
}

int PlayerSettingsService::frameCap() const {
    const std::string& scene = engine_->scenes().activeName();
    bool playing = scene == "Game_Play" || scene == "Sandbox";
    // With a cap of 60 a level runs at 60 and a menu at min(60, 30) = 30; a cap of 30 gives 30 in
    // both.
    return playing ? settings_.frameCap : std::min(settings_.frameCap, kMenuFrameCap);
}

void PlayerSettingsService::reload() {
    settings_ = PlayerSettings::load(engine_->service<SettingsStore>());
    apply();
    changed.raise();
}

void PlayerSettingsService::screenOpened(SettingsScreen& screen) { openScreen_ = &screen; }

void PlayerSettingsService::screenClosed(SettingsScreen& screen) {
    // The check keeps a late close from one screen from dropping another that has opened since.
    if (openScreen_.tryGet() == &screen) openScreen_ = nullptr;
}

void PlayerSettingsService::afterInput(Engine& engine) {
    apply();
    SettingsScreen* screen = openScreen_.tryGet();
    if (!screen) return;
    Input& input = engine.input();
    // A full-screen ad over the screen takes the back key for itself.
    bool back = input.backKeyReleased() && !adHolds(engine);
    // The back key is read before this call, which takes the keys away from whatever runs later.
    // That happens even while an ad holds the screen.
    input.suppressKeys();
    if (back) dispatch("SettingsScreen", "back", [screen] { screen->back(); });
}

void PlayerSettingsService::apply() {
    // Muting goes through the volumes by kind, so the master volume stays free for whoever else
    // holds the sound down (a full-screen ad) and nothing fights over it.
    if (AudioBackend* audio = AudioBackend::find(*engine_)) {
        bool silent = settings_.muteAll || interrupted_;
        audio->setKindVolume(SoundKind::Music, silent ? 0.0f : settings_.musicVolume / 100.0f);
        audio->setKindVolume(SoundKind::Effects, silent ? 0.0f : settings_.effectsVolume / 100.0f);
    }
    if (Haptics* haptics = Haptics::find(*engine_)) haptics->setEnabled(settings_.rumble);
    Renderer::of(*engine_).setQuality(settings_.renderQuality());
}

// The flag is set before apply(), which reads it. Returning focus restores the volumes, but
// nothing here resumes the paused level.
void PlayerSettingsService::onFocus(bool focused) {
    interrupted_ = !focused;
    apply();
    if (!focused) pauseRunningLevel(*engine_);
}

}  // namespace rm
