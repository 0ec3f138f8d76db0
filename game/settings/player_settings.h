#pragma once
// The player's options, typed, with their defaults. They live in the settings store under keys
// of their own ("Settings." and a name), apart from the progress keys: an absent key means the
// default, and a stored value out of range is clamped on load with one warning line.
#include <string>

#include "engine/render/renderer.h"

namespace rm {

class SettingsStore;

/// Graphics presets: render scale 50 / 75 / 100 %, blob shadows and fog only above Low.
enum class GraphicsQuality { Low = 0, Medium = 1, High = 2 };

namespace settingKeys {
inline constexpr const char* MusicVolume = "Settings.MusicVolume";
inline constexpr const char* EffectsVolume = "Settings.EffectsVolume";
inline constexpr const char* MuteAll = "Settings.MuteAll";
inline constexpr const char* Quality = "Settings.Quality";
inline constexpr const char* FrameCap = "Settings.FrameCap";
inline constexpr const char* ButtonSize = "Settings.ButtonSize";
inline constexpr const char* ControlsOpacity = "Settings.ControlsOpacity";
inline constexpr const char* LeftHanded = "Settings.LeftHanded";
inline constexpr const char* TurnSensitivity = "Settings.TurnSensitivity";
inline constexpr const char* GuideShown = "Settings.GuideShown";
inline constexpr const char* Rumble = "Settings.Rumble";
}  // namespace settingKeys

/// Every option of the settings screen, plus whether the first-play guide was shown.
struct PlayerSettings {
    int musicVolume = 70;       ///< 0..100 %
    int effectsVolume = 100;    ///< 0..100 %
    bool muteAll = false;
    GraphicsQuality quality = GraphicsQuality::High;
    int frameCap = 60;          ///< 30 or 60 frames a second while a level plays (menus: 30 at most)
    int buttonSize = 100;       ///< 80..130 % of the on-screen controls' size
    int controlsOpacity = 100;  ///< 30..100 % opacity of the on-screen controls
    bool leftHanded = false;    ///< stick and action buttons swap sides
    int turnSensitivity = 100;  ///< 50..200 % of the turn strip's response
    bool guideShown = false;    ///< the first-play guide has run once
    bool rumble = true;         ///< the pad and the phone rumble on hits taken and kills

    /// Reads every option from the store; absent keys give the defaults, out-of-range values are
    /// clamped (one warning line each) and written back clamped.
    static PlayerSettings load(SettingsStore& store);
    /// Writes every option that differs from what the store holds.
    void save(SettingsStore& store) const;
    /// What the graphics preset asks of the renderer.
    RenderQuality renderQuality() const;

    bool operator==(const PlayerSettings&) const = default;
};

/// Text of a quality preset for the settings screen ("LOW", "MEDIUM", "HIGH").
std::string qualityName(GraphicsQuality quality);

}  // namespace rm
