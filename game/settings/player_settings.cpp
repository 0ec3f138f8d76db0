/*
 * Moves the player's options between the settings store and a typed struct, and turns the graphics
 * preset into renderer values. load() passes each key through readClamped(), which corrects the
 * store as it reads; save() passes each through writeIfChanged(). Both take their defaults from a
 * default-constructed PlayerSettings, except for the booleans, whose 0 or 1 is written out in both
 * and has to agree with the struct.
 */
#include "game/settings/player_settings.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/storage/settings_store.h"

namespace rm {

namespace {

// One stored option: its key, range and default.
struct Range {
    const char* key;
    // fallback has to lie within min..max, or an absent key would be clamped, logged and stored.
    int min, max, fallback;
};

int readClamped(SettingsStore& store, const Range& r) {
    int value = store.getInt(r.key, r.fallback);
    int clamped = std::clamp(value, r.min, r.max);
    if (clamped != value) {
        logWarning(std::string("Settings: ") + r.key + " = " + std::to_string(value) + " is outside " +
                   std::to_string(r.min) + ".." + std::to_string(r.max) + ", using " + std::to_string(clamped));
        // Stored so that the next load finds a value in range and does not warn again: a button
        // size of 200 becomes 130 once.
        store.setInt(r.key, clamped);
    }
    return clamped;
}

// fallback must be the default load() uses for the key. Going back to a default is still stored
// once the key exists: with 120 in the store, 100 differs and is written.
void writeIfChanged(SettingsStore& store, const char* key, int value, int fallback) {
    // A default never stored stays absent.
    if (store.getInt(key, fallback) != value) store.setInt(key, value);
}

}  // namespace

PlayerSettings PlayerSettings::load(SettingsStore& store) {
    const PlayerSettings d;
    PlayerSettings s;
    s.musicVolume = readClamped(store, {settingKeys::MusicVolume, 0, 100, d.musicVolume});
    s.effectsVolume = readClamped(store, {settingKeys::EffectsVolume, 0, 100, d.effectsVolume});
    s.muteAll = readClamped(store, {settingKeys::MuteAll, 0, 1, 0}) != 0;
    // The 0..2 range keeps this cast on a named preset, so a new preset needs a wider range here.
    s.quality = static_cast<GraphicsQuality>(readClamped(store, {settingKeys::Quality, 0, 2, static_cast<int>(d.quality)}));
    // Only two caps exist; anything stored but 30 is read as the nearer one.
    int cap = readClamped(store, {settingKeys::FrameCap, 30, 60, d.frameCap});
    // 44 gives 30 and 45 gives 60. The store keeps a value such as 50 until the next save() writes
    // 60.
    s.frameCap = cap < 45 ? 30 : 60;
    s.buttonSize = readClamped(store, {settingKeys::ButtonSize, 80, 130, d.buttonSize});
    s.controlsOpacity = readClamped(store, {settingKeys::ControlsOpacity, 30, 100, d.controlsOpacity});
    s.leftHanded = readClamped(store, {settingKeys::LeftHanded, 0, 1, 0}) != 0;
    s.turnSensitivity = readClamped(store, {settingKeys::TurnSensitivity, 50, 200, d.turnSensitivity});
    s.guideShown = readClamped(store, {settingKeys::GuideShown, 0, 1, 0}) != 0;
    s.rumble = readClamped(store, {settingKeys::Rumble, 0, 1, 1}) != 0;
    return s;
}

void PlayerSettings::save(SettingsStore& store) const {
    const PlayerSettings d;
    writeIfChanged(store, settingKeys::MusicVolume, musicVolume, d.musicVolume);
    writeIfChanged(store, settingKeys::EffectsVolume, effectsVolume, d.effectsVolume);
    writeIfChanged(store, settingKeys::MuteAll, muteAll ? 1 : 0, 0);
    writeIfChanged(store, settingKeys::Quality, static_cast<int>(quality), static_cast<int>(d.quality));
    writeIfChanged(store, settingKeys::FrameCap, frameCap, d.frameCap);
    writeIfChanged(store, settingKeys::ButtonSize, buttonSize, d.buttonSize);
    writeIfChanged(store, settingKeys::ControlsOpacity, controlsOpacity, d.controlsOpacity);
    writeIfChanged(store, settingKeys::LeftHanded, leftHanded ? 1 : 0, 0);
    writeIfChanged(store, settingKeys::TurnSensitivity, turnSensitivity, d.turnSensitivity);
    writeIfChanged(store, settingKeys::GuideShown, guideShown ? 1 : 0, 0);
    writeIfChanged(store, settingKeys::Rumble, rumble ? 1 : 0, 1);
}

RenderQuality PlayerSettings::renderQuality() const {
    switch (quality) {
        case GraphicsQuality::Low: return {0.5f, false, false};
        case GraphicsQuality::Medium: return {0.75f, true, true};
        case GraphicsQuality::High: break;
    }
    // High shares this return with any value outside the enum.
    return {1.0f, true, true};
}

std::string qualityName(GraphicsQuality quality) {
    switch (quality) {
        case GraphicsQuality::Low: return "LOW";
        case GraphicsQuality::Medium: return "MEDIUM";
        case GraphicsQuality::High: break;
    }
    // Falls through as renderQuality() does, so the text and the rendering agree.
    return "HIGH";
}

}  // namespace rm
