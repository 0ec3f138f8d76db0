#pragma once
// The player's settings in force: loaded from the store at install, saved on every change, and
// applied to the engine's services each frame (volumes by kind, zero while muted, to the audio
// back end; rumble on or off to the haptics; the graphics preset to the renderer; the frame cap
// of the scene on show to whoever paces the frames). A focus loss mutes all audio until focus returns and
// pauses a running level (see interruptions.h). A service and a System; main thread only.
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/system.h"
#include "game/settings/player_settings.h"

namespace rm {

class Engine;
class SettingsScreen;

/// Holds, stores and applies the PlayerSettings.
class PlayerSettingsService : public System {
public:
    /// Loads the settings from the engine's SettingsStore (needed), applies them and listens to
    /// AppFocus; returns the installed one when there is already one.
    static PlayerSettingsService& install(Engine& engine);
    /// The installed service, or nullptr.
    static PlayerSettingsService* find(Engine& engine);
    ~PlayerSettingsService() override;

    /// The settings in force.
    const PlayerSettings& settings() const { return settings_; }
    /// Frames per second at most for the scene on show: the player's cap while a level plays
    /// ("Game_Play", "Sandbox"), and at most kMenuFrameCap on every other scene.
    int frameCap() const;
    /// Menus move little and slowly, so they cost a phone half the frames at most.
    static constexpr int kMenuFrameCap = 30;
    /// Stores and applies new settings; raises `changed` when anything differs.
    void change(const PlayerSettings& settings);
    /// Reads the store again (after a reset of the store by another path) and applies it.
    void reload();
    /// True while the app has lost focus: every kind's volume is 0.
    bool interrupted() const { return interrupted_; }

    /// The settings screen on show takes the keys from everything else, the back key for itself
    /// (SettingsScreen calls these when its panel opens and closes).
    void screenOpened(SettingsScreen& screen);
    void screenClosed(SettingsScreen& screen);
    /// True while a settings screen is on show.
    bool screenOpen() { return openScreen_.tryGet() != nullptr; }

    /// Raised after every change, for screens that show the settings.
    Event<> changed{"PlayerSettingsService.changed"};

    /// Step 1: applies the settings to the audio back end, the haptics and the renderer; hands
    /// the back key to an open settings screen.
    void afterInput(Engine& engine) override;

private:
    void apply();
    void onFocus(bool focused);

    Engine* engine_ = nullptr;
    PlayerSettings settings_;
    bool interrupted_ = false;
    uint64_t focusSubscription_ = 0;
    Ref<SettingsScreen> openScreen_{"openScreen"};
};

}  // namespace rm
