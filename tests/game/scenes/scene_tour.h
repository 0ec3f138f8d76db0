#pragma once
// A tour of every scene and of the states a player can bring up in it (panels, locked cars,
// forms), shared by the tests that check each screen as a whole.
#include <functional>

#include "game/level/game_play_controller.h"
#include "game/level/progress_keys.h"
#include "game/settings/player_settings.h"
#include "game/settings/settings_service.h"
#include "tests/support/game_fixture.h"

namespace rm::test {

struct ScreenCase;

class SceneTour : public GameFixture {
public:
    /// The tour checks layouts and buttons, so it runs without the ad network and the remote
    /// configuration: their answers come from worker threads at no fixed frame, and the tour
    /// compares whole screens. The menus' components that reach for them fail that step.
    SceneTour() {
        expectError("^(RemoteConfig_FB_Script\\.start|UserConsentManager\\.LoadNextScene): service not provided: ");
    }
    using GameFixture::frames;
    using GameFixture::object;
    using GameFixture::seconds;
    using GameFixture::tap;
    using GameFixture::engine;
    GamePlayController& level() { return object("GameController").requireComponent<GamePlayController>(); }

    /// Fresh progress on level 1, the case's scene loaded and run a frame, then its state.
    void bringUp(const ScreenCase& c);
};

struct ScreenCase {
    const char* name;
    const char* scene;
    std::function<void(SceneTour&)> bringUp;  // after the scene has loaded and run a frame
};

inline void nothing(SceneTour&) {}

inline const ScreenCase kScreens[] = {
    {"consent question", "Consent", nothing},
    {"start menu", "Start_menu", nothing},
    {"start menu exit question", "Start_menu", [](SceneTour& t) { t.object("exit").setActive(true); }},
    {"start menu consent question", "Start_menu", [](SceneTour& t) { t.tap("PrivacyButton"); }},
    {"main menu", "Main_Menu", nothing},
    {"main menu exit question", "Main_Menu", [](SceneTour& t) { t.tap("OnBtnExitApp"); }},
    {"main menu settings", "Main_Menu", [](SceneTour& t) { t.tap("OnBtnSettings"); }},
    {"main menu settings, controls", "Main_Menu",
     [](SceneTour& t) {
         t.tap("OnBtnSettings");
         t.tap("OnTabControls");
     }},
    {"showroom, owned car", "Vehicle", nothing},
    {"showroom, locked car", "Vehicle", [](SceneTour& t) { t.tap("right"); }},
    {"showroom, not enough XP", "Vehicle",
     [](SceneTour& t) {
         t.tap("right");
         t.tap("BuyButtonClicked");
     }},
    {"level selection", "Level_Selection", nothing},
    {"level selection, mission open", "Level_Selection", [](SceneTour& t) { t.tap("missionBtnContent0"); }},
    {"briefing", "Objective_Scene", [](SceneTour& t) { t.seconds(8); }},
    {"level, robot", "Game_Play", [](SceneTour& t) { t.seconds(5.1); }},
    {"level, robot, left-handed", "Game_Play",
     [](SceneTour& t) {
         PlayerSettingsService& service = PlayerSettingsService::install(t.engine());
         PlayerSettings s = service.settings();
         s.leftHanded = true;
         service.change(s);
         t.seconds(5.1);
     }},
    {"level, car", "Game_Play",
     [](SceneTour& t) {
         t.seconds(5.1);
         t.tap("OncarClick");
         t.seconds(3);
     }},
    {"level, paused", "Game_Play",
     [](SceneTour& t) {
         t.seconds(5.1);
         t.tap("OnButtonPause");
     }},
    {"level, won", "Game_Play",
     [](SceneTour& t) {
         t.seconds(5.1);
         t.level().Win();
         t.frames(1);
     }},
    {"level, failed", "Game_Play",
     [](SceneTour& t) {
         t.seconds(5.1);
         t.level().Failed("You fell into the water and drowned. Try again!");
         t.frames(1);
     }},
    {"level, crashed", "Game_Play",
     [](SceneTour& t) {
         t.seconds(5.1);
         t.level().Crashed();
         t.frames(1);
     }},
    {"level, time over", "Game_Play",
     [](SceneTour& t) {
         t.seconds(5.1);
         t.object("TimeOverPanel").setActive(true);
         t.frames(1);
     }},
    {"sandbox", "Sandbox", nothing},
};

inline void SceneTour::bringUp(const ScreenCase& c) {
    store().clearAll();
    setKeyValue(keys::LevelNo, 1);
    setKeyValue(keys::LevelOpen, 1);
    // The first-play guide has its own tests; the tour plays as someone who has seen it.
    setKeyValue(settingKeys::GuideShown, 1);
    if (PlayerSettingsService* settings = PlayerSettingsService::find(engine())) settings->reload();
    load(c.scene);
    frames(1);
    c.bringUp(*this);
}

}  // namespace rm::test
