/*
 * Assembles the main menu over a showroom with a display car and connects it to a mainmenu
 * component. Clicks go to that component, except for the settings button, which opens the
 * SettingsScreen directly. The coin label, click sound and exit panel are handed to the component
 * at the end, once they exist.
 */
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
    GameObject& safe = uiSafeArea(world, canvas, "MainMenuSafeArea");
    uiLabel(world, safe, "Title", {ui::TopLeft, ui::TopLeft, {90, 50}, {900, 160}}, "ROADMORPH", 130, menu::Gold,
            TextAlign::Left);

    // The badge is 380 wide: the icon takes 24 to 84 and the label 106 to 356, so even a long,
    // right-aligned amount keeps clear of the icon while it fits its box.
    Image& badge = uiImage(world, safe, "CashBadge", {ui::TopRight, ui::TopRight, {-40, 40}, {380, 100}},
                           menu::Panel);
    uiImage(world, badge.gameObject(), "CashIcon", {ui::Left, ui::Left, {24, 0}, {60, 60}}, menu::Gold,
            UiShape::Circle);
    // The "0" is only a starting text; the menu component reaches the label through coinText.
    TextLabel& coins = uiLabel(world, badge.gameObject(), "coinText", {ui::Right, ui::Right, {-24, 0}, {250, 80}},
                               "0", 52, glm::vec4(1), TextAlign::Right);

    Button& play = uiButton(world, safe, "OnBtnPlay", {ui::Left, ui::Left, {90, -40}, {560, 150}}, "PLAY",
                            menu::Green);
    bindClick(play, menu, &mainmenu::OnBtnPlay);
    Button& more = uiButton(world, safe, "OnBtnMoreApps", {ui::Left, ui::Left, {90, 120}, {272, 120}}, "MORE APPS",
                            menu::Blue, 0, 38);
    bindClick(more, menu, &mainmenu::OnBtnMoreApps);
    // Starts 16 units after MORE APPS, which ends at 362, and ends at 650, level with the right
    // edge of PLAY.
    Button& feedback = uiButton(world, safe, "OnBtnFeedBack", {ui::Left, ui::Left, {378, 120}, {272, 120}},
                                "FEEDBACK", menu::Blue, 0, 38);
    bindClick(feedback, menu, &mainmenu::OnBtnFeedBack);
    Button& exitApp = uiButton(world, safe, "OnBtnExitApp", {ui::BottomLeft, ui::BottomLeft, {90, -60}, {272, 120}},
                               "EXIT", menu::Red);
    bindClick(exitApp, menu, &mainmenu::OnBtnExitApp);

    // Built before its button because the click needs the screen as its target.
    SettingsScreen& settings = buildSettingsPanel(world);
    bindClick(uiButton(world, safe, "OnBtnSettings", {ui::TopRight, ui::TopRight, {-40, 170}, {300, 120}}, "SETTINGS",
                       menu::Grey),
              settings, &SettingsScreen::Open);

    // The question and buttons are siblings of the card, placed from the centre of the full-screen
    // modal. They are created after the card so that it doesn't cover them, and moving the card
    // alone would leave them behind.
    GameObject& exitPanel = uiModal(world, canvas, "exitPanel", menu::Dim);
    uiImage(world, exitPanel, "exitPanelCard", {ui::Center, ui::Center, {0, 0}, {860, 480}}, menu::Panel);
    uiLabel(world, exitPanel, "exitPanelQuestion", {ui::Center, ui::Center, {0, -110}, {800, 120}},
            "Leave the game?", 64);
    Button& yes = uiButton(world, exitPanel, "OnBtnYes", {ui::Center, ui::Center, {-180, 100}, {300, 120}}, "YES",
                           menu::Red);
    bindClick(yes, menu, &mainmenu::OnBtnYes);
    Button& no = uiButton(world, exitPanel, "OnBtnNo", {ui::Center, ui::Center, {180, 100}, {300, 120}}, "NO",
                          menu::Green);
    bindClick(no, menu, &mainmenu::OnBtnNo);
    // Hidden until it is switched on through menu.exitPanel.
    exitPanel.setActive(false);

    menu.coinText = &coins;
    menu.btnPressed = synthClick();
    menu.exitPanel = &exitPanel;
}

}  // namespace rm
