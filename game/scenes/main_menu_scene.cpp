#include "game/scenes/main_menu_scene.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/core/engine.h"
#include "game/art/showroom_set.h"
#include "game/frontend/mainmenu.h"
#include "game/scenes/settings_panel.h"
#include "game/scenes/ui_builder.h"
#include "game/settings/settings_screen.h"

namespace rm {

void buildMainMenuScene(Engine& engine) {
    World& world = engine.world();
    buildShowroomSet(world, {-3.0f, 2.4f, -9.0f}, {10, 10, 0});
    buildDisplayCar(world, 3, "ShowCar", -150);

    GameObject& menuObject = world.createObject("mainmenu");
    auto& menu = menuObject.addComponent<mainmenu>();
    menuObject.addComponent<AudioSource>();

    GameObject& canvas = uiCanvas(world, "MainMenuCanvas");
    uiLabel(world, canvas, "Title", {ui::TopLeft, ui::TopLeft, {90, 70}, {900, 150}}, "ROADMORPH", 130, menu::Gold,
            TextAlign::Left);

    Image& badge = uiImage(world, canvas, "CashBadge", {ui::TopRight, ui::TopRight, {-40, 40}, {420, 100}},
                           menu::Panel);
    uiImage(world, badge.gameObject(), "CashIcon", {ui::Left, ui::Left, {28, 0}, {60, 60}}, menu::Gold,
            UiShape::Circle);
    TextLabel& coins = uiLabel(world, badge.gameObject(), "coinText", {ui::Right, ui::Right, {-30, 0}, {280, 80}},
                               "0", 52, glm::vec4(1), TextAlign::Right);

    Button& play = uiButton(world, canvas, "OnBtnPlay", {ui::Left, ui::Left, {90, -10}, {560, 150}}, "PLAY",
                            menu::Green);
    bindClick(play, menu, &mainmenu::OnBtnPlay);
    Button& more = uiButton(world, canvas, "OnBtnMoreApps", {ui::Left, ui::Left, {90, 160}, {270, 100}}, "MORE APPS",
                            menu::Blue);
    bindClick(more, menu, &mainmenu::OnBtnMoreApps);
    Button& feedback = uiButton(world, canvas, "OnBtnFeedBack", {ui::Left, ui::Left, {380, 160}, {270, 100}},
                                "FEEDBACK", menu::Blue);
    bindClick(feedback, menu, &mainmenu::OnBtnFeedBack);
    Button& exitApp = uiButton(world, canvas, "OnBtnExitApp", {ui::BottomLeft, ui::BottomLeft, {90, -70}, {270, 96}},
                               "EXIT", menu::Red);
    bindClick(exitApp, menu, &mainmenu::OnBtnExitApp);

    SettingsScreen& settings = buildSettingsPanel(world);
    bindClick(uiButton(world, canvas, "OnBtnSettings", {ui::TopRight, ui::TopRight, {-40, 170}, {300, 120}}, "SETTINGS",
                       menu::Grey),
              settings, &SettingsScreen::Open);

    GameObject& exitPanel = uiStretch(world, canvas, "exitPanel");
    exitPanel.addComponent<Image>().color = menu::Dim;
    uiImage(world, exitPanel, "exitPanelCard", {ui::Center, ui::Center, {0, 0}, {860, 480}}, menu::Panel);
    uiLabel(world, exitPanel, "exitPanelQuestion", {ui::Center, ui::Center, {0, -110}, {800, 120}},
            "Leave the game?", 64);
    Button& yes = uiButton(world, exitPanel, "OnBtnYes", {ui::Center, ui::Center, {-180, 100}, {300, 110}}, "YES",
                           menu::Red);
    bindClick(yes, menu, &mainmenu::OnBtnYes);
    Button& no = uiButton(world, exitPanel, "OnBtnNo", {ui::Center, ui::Center, {180, 100}, {300, 110}}, "NO",
                          menu::Green);
    bindClick(no, menu, &mainmenu::OnBtnNo);
    exitPanel.setActive(false);

    menu.coinText = &coins;
    menu.btnPressed = synthClick();
    menu.exitPanel = &exitPanel;
}

}  // namespace rm
