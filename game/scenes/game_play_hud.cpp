#include "game/scenes/game_play_hud.h"

#include "engine/audio/synth.h"
#include "engine/render/hud_icons.h"
#include "game/ads/ad_placements.h"
#include "game/ads/build_settings.h"
#include "game/ads/cross_promotion.h"
#include "game/ads/house_ad_art.h"
#include "game/level/game_play_controller.h"
#include "game/level/game_play_ui_controller.h"
#include "game/level/time_controller.h"
#include "game/scenes/settings_panel.h"
#include "game/scenes/ui_builder.h"
#include "game/settings/settings_screen.h"

namespace rm {

namespace {

const glm::vec4 kPanelColor{0.08f, 0.10f, 0.16f, 0.88f};
const glm::vec4 kGreen{0.20f, 0.68f, 0.32f, 1};
const glm::vec4 kBlue{0.18f, 0.45f, 0.85f, 1};
const glm::vec4 kRed{0.80f, 0.22f, 0.20f, 1};
const glm::vec4 kGold{0.95f, 0.75f, 0.20f, 1};
const glm::vec4 kDim{0, 0, 0, 0.45f};

// One result or pause panel: a dimmed screen with a card, a title and its buttons.
// One result or pause panel: it owns the screen, dimmed, with a card, a title and its buttons.
// Offsets are from the window's centre: the card from y 220 to 780 of the 1080 (clear of the
// banner slots above and below it), the title at -255, lines of text from -160, button rows from
// -130 every 136.
GameObject& panel(World& world, GameObject& parent, const std::string& name, const std::string& title,
                  glm::vec4 titleColor) {
    GameObject& root = uiModal(world, parent, name, kDim);
    uiImage(world, root, name + "Card", {ui::Center, ui::Center, {0, -40}, {900, 560}}, kPanelColor);
    uiLabel(world, root, name + "Title", {ui::Center, ui::Center, {0, -255}, {860, 110}}, title, 84, titleColor);
    root.setActive(false);
    return root;
}

Button& panelButton(World& world, GameObject& panel, const std::string& name, int row,
                    const std::string& caption, glm::vec4 color) {
    return uiButton(world, panel, name, {ui::Center, ui::Center, {0, -130.0f + row * 136.0f}, {520, 120}},
                    caption, color);
}

}  // namespace

GamePlayHud buildGamePlayHud(World& world, GamePlayUIController& hud, GamePlayController& level,
                             TimeController& timer) {
    GamePlayHud out;
    GameObject& canvas = uiCanvas(world, "HudCanvas");
    out.canvas = &canvas;
    // Everything anchored to the window's edges sits in the safe area; the panels fill the window.
    GameObject& safe = uiSafeArea(world, canvas, "HudSafeArea");
    out.safeArea = &safe;

    // Status along the top edge, between the cash on the left and the pause button on the right.
    uiImage(world, safe, "StatusBar", {ui::Top, ui::Top, {0, 12}, {760, 86}}, kPanelColor);
    TextLabel& kills = uiLabel(world, safe, "remainiingEnemies", {ui::Top, ui::Top, {-120, 14}, {480, 82}},
                               "Remaining Enemies : 0/ 0", 34);
    TextLabel& clock = uiLabel(world, safe, "timeText", {ui::Top, ui::Top, {255, 14}, {220, 82}}, "0/0", 40, kGold);
    uiImage(world, safe, "CashIcon", {ui::TopLeft, ui::TopLeft, {30, 24}, {64, 64}}, kGold, UiShape::Circle);
    TextLabel& cash = uiLabel(world, safe, "cashText", {ui::TopLeft, ui::TopLeft, {108, 20}, {220, 72}}, "0", 48,
                              glm::vec4(1), TextAlign::Left);
    Image& healthBack = uiImage(world, safe, "HealthBack", {ui::TopLeft, ui::TopLeft, {30, 110}, {300, 36}}, kDim);
    Image& health = uiImage(world, healthBack.gameObject(), "healthBar",
                            {ui::Left, ui::Left, {0, 0}, {300, 36}}, kGreen, UiShape::Rectangle);
    health.fillMethod = FillMethod::Horizontal;
    out.healthBar = &health.gameObject();

    GameObject& badges = uiGroup(world, safe, "lvlsImages", {ui::TopLeft, ui::TopLeft, {30, 160}, {220, 60}});
    for (int i = 1; i <= 10; ++i) {
        Image& badge = uiImage(world, badges, "LevelImage" + std::to_string(i), {ui::Left, ui::Left, {0, 0}, {220, 60}},
                               kBlue);
        uiLabel(world, badge.gameObject(), "LevelImageText" + std::to_string(i), {ui::Center, ui::Center, {0, 0}, {220, 60}},
                "LEVEL " + std::to_string(i), 36);
        badge.gameObject().setActive(false);
    }

    Button& pause = uiButton(world, safe, "OnButtonPause", {ui::TopRight, ui::TopRight, {-30, 20}, {120, 120}}, "",
                             kPanelColor, kIconPause);
    bindClick(pause, hud, &GamePlayUIController::OnButtonPause);

    // Control groups: the player's issue fills them with sticks and fire buttons. One button ends
    // the row of view buttons under the minimap: the robot's tilt reset in robot form, the lights
    // in the car, the only form that has them.
    out.gameControls = &uiSafeArea(world, canvas, "gameControls");
    out.roboControls = &uiSafeArea(world, canvas, "roboControls");
    out.CarControls = &uiSafeArea(world, canvas, "CarControls");
    out.SharkControls = &uiSafeArea(world, canvas, "SharkControls");
    Button& lights = uiButton(world, *out.CarControls, "OnBtnLightPress",
                              {ui::TopRight, ui::TopRight, {-438, 510}, {120, 120}}, "LIGHT", kPanelColor, 0, 30);
    bindClick(lights, hud, &GamePlayUIController::OnBtnLightPress);
    Button& reset = uiButton(world, *out.roboControls, "OnBtnReset",
                             {ui::TopRight, ui::TopRight, {-438, 510}, {120, 120}}, "TILT\nRESET", kPanelColor, 0, 28);
    bindClick(reset, hud, &GamePlayUIController::OnBtnReset);
    for (GameObject* group : {out.gameControls, out.roboControls, out.CarControls, out.SharkControls})
        group->setActive(false);

    // Result panels, in the order the level components address them.
    GameObject& panels = uiStretch(world, canvas, "allPanels");
    GameObject& pausePanel = panel(world, panels, "PausePanel", "PAUSED", glm::vec4(1));
    bindClick(panelButton(world, pausePanel, "OnButtonResumeLevel", 0, "RESUME", kGreen), hud,
              &GamePlayUIController::OnButtonResumeLevel);
    bindClick(panelButton(world, pausePanel, "OnButtonRestartLevel", 1, "RESTART", kBlue), hud,
              &GamePlayUIController::OnButtonRestartLevel);
    bindClick(panelButton(world, pausePanel, "OnButtonMainMenu", 2, "MAIN MENU", kRed), hud,
              &GamePlayUIController::OnButtonMainMenu);

    // The settings open over the pause panel; the level stays paused beneath them.
    SettingsScreen& settings = buildSettingsPanel(world);
    // Its button takes the free top-left corner of the paused screen, inside the safe area.
    Button& openSettings = uiButton(world, pausePanel, "OnBtnSettings", {ui::TopLeft, ui::TopLeft, {30, 20}, {260, 120}},
                                    "SETTINGS", kBlue);
    openSettings.gameObject().getComponent<RectTransform>()->insideSafeArea = true;
    bindClick(openSettings, settings, &SettingsScreen::Open);

    GameObject& failedPanel = panel(world, panels, "FailedPanel", "MISSION FAILED", kRed);
    TextLabel& failText = uiLabel(world, failedPanel, "failText", {ui::Center, ui::Center, {0, -125}, {840, 130}},
                                  "", 38);
    failText.wrap = true;
    bindClick(panelButton(world, failedPanel, "OnButtonRestartLevel2", 1, "RESTART", kBlue), hud,
              &GamePlayUIController::OnButtonRestartLevel);
    bindClick(panelButton(world, failedPanel, "OnButtonMainMenu2", 2, "MAIN MENU", kRed), hud,
              &GamePlayUIController::OnButtonMainMenu);

    GameObject& winPanel = panel(world, panels, "WinPanel", "LEVEL COMPLETE", kGold);
    TextLabel& points = uiLabel(world, winPanel, "pointsText", {ui::Center, ui::Center, {0, -160}, {840, 60}}, "", 44);
    TextLabel& elapsed = uiLabel(world, winPanel, "WinTimeText", {ui::Center, ui::Center, {0, -94}, {840, 60}}, "", 44);
    bindClick(panelButton(world, winPanel, "OnButtonNextLevel", 1, "NEXT LEVEL", kGreen), hud,
              &GamePlayUIController::OnButtonNextLevel);
    bindClick(panelButton(world, winPanel, "OnButtonMainMenu3", 2, "MAIN MENU", kRed), hud,
              &GamePlayUIController::OnButtonMainMenu);

    GameObject& timeOverPanel = panel(world, panels, "TimeOverPanel", "TIME OVER", kGold);
    bindClick(panelButton(world, timeOverPanel, "OnButtonRestartLevel3", 1, "RESTART", kBlue), hud,
              &GamePlayUIController::OnButtonRestartLevel);
    bindClick(panelButton(world, timeOverPanel, "OnButtonMainMenu4", 2, "MAIN MENU", kRed), hud,
              &GamePlayUIController::OnButtonMainMenu);

    // Child 4 is addressed by no code: a hint card kept for its place in the order.
    GameObject& hintPanel = panel(world, panels, "HintPanel", "TIP", glm::vec4(1));
    uiLabel(world, hintPanel, "HintText", {ui::Center, ui::Center, {0, -60}, {840, 200}},
            "Transform into the robot to fight eagles on foot.", 38).wrap = true;

    GameObject& crashPanel = panel(world, panels, "CrashPanel", "CRASHED", kRed);
    bindClick(panelButton(world, crashPanel, "OnButtonRestartLevel4", 1, "RESTART", kBlue), hud,
              &GamePlayUIController::OnButtonRestartLevel);
    bindClick(panelButton(world, crashPanel, "OnButtonMainMenu5", 2, "MAIN MENU", kRed), hud,
              &GamePlayUIController::OnButtonMainMenu);

    // Ad placements: the gameplay banner while the level runs; pausing trades it for the top
    // banner; each end of a level brings an interstitial and a banner of its own. Every banner
    // has a slot the layout keeps clear: below the status bar in play and on the pause panel,
    // between a result card and the turn strip on the result panels.
    auto bannerSlot = [&world](GameObject& parent, const std::string& name, const UiPlace& place) {
        return &uiGroup(world, parent, name, place);
    };
    const UiPlace topSlot{ui::Top, ui::Top, {0, 110}, {600, 100}};
    const UiPlace underCard{ui::Center, ui::Center, {0, 316}, {600, 136}};
    BannerGamePlayEnable& gameBanner = canvas.addComponent<BannerGamePlayEnable>();
    gameBanner.ID = buildSettings().gamePlayBannerAdUnitId;
    gameBanner.EnableCheck = true;
    gameBanner.Slot = bannerSlot(canvas, "BannerSlot", topSlot);
    auto& pauseBanner = pausePanel.addComponent<BannerEnableAndDisableScript>();
    pauseBanner.ShowBanner = true;
    pauseBanner.Slot = bannerSlot(pausePanel, "PauseBannerSlot", topSlot);
    pausePanel.addComponent<AdsActivatorDeActovatorScript>();
    failedPanel.addComponent<PreLoadInterstitailEnableAndDisableScript>();
    auto& failedBanner = failedPanel.addComponent<BigBannerEnableAndDisableScript>();
    failedBanner.ShowBigBanner = true;
    failedBanner.Slot = bannerSlot(failedPanel, "FailedBannerSlot", underCard);
    winPanel.addComponent<PreLoadInterstitailEnableAndDisableScript>();
    auto& winBanner = winPanel.addComponent<ExtraBigBannerRightEnableAndDisableScript>();
    winBanner.ShowExtraBigBanner = true;
    winBanner.Slot = bannerSlot(winPanel, "WinBannerSlot", underCard);
    timeOverPanel.addComponent<InterstitailEnableAndDisableScript>();
    auto& timeOverBanner = timeOverPanel.addComponent<ExtraBigBannerLeftEnableAndDisableScript>();
    timeOverBanner.ShowExtraBigBanner = true;
    timeOverBanner.Slot = bannerSlot(timeOverPanel, "TimeOverBannerSlot", underCard);
    crashPanel.addComponent<loadingads>();
    auto& crashBanner = crashPanel.addComponent<extraBigBannerWithIDRightEnableDisable>();
    crashBanner.ShowExtraBigBanner = true;
    crashBanner.ID = buildSettings().ExtraBigbannerLeftAdUnitId;  // same size and place as the left extra banner
    crashBanner.Slot = bannerSlot(crashPanel, "CrashBannerSlot", underCard);

    // Our other games under the pause card: a row of three store buttons and an ad the player
    // may ask for, and under it a promotion image that changes every ten seconds while the panel
    // is up.
    const std::vector<std::string>& promoted = buildSettings().promotedGames;
    ingameHnadler& promos = pausePanel.addComponent<ingameHnadler>();
    const struct {
        const char* name;
        const char* caption;
        void (ingameHnadler::*handler)();
    } promoButtons[] = {{"shark", "SHARK", &ingameHnadler::shark},
                        {"robot", "ROBOT", &ingameHnadler::robot},
                        {"jet", "JET", &ingameHnadler::jet},
                        {"ads", "WATCH AD", &ingameHnadler::ads}};
    for (int i = 0; i < 4; ++i)
        bindClick(uiButton(world, pausePanel, promoButtons[i].name,
                           {ui::Center, ui::Center, {-369.0f + i * 246.0f, 316}, {230, 120}},
                           promoButtons[i].caption, kBlue, 0, 36),
                  promos, promoButtons[i].handler);
    GameObject& promoSlot = uiGroup(world, pausePanel, "ParentOfAds", {ui::Center, ui::Center, {0, 452}, {420, 120}});
    InGameAdsScript& rotation = pausePanel.addComponent<InGameAdsScript>();
    rotation.ParentOfAds = &promoSlot;
    for (size_t i = 0; i < promoted.size(); ++i) {
        // The second and third images are "OpenGameOnClick2" and "OpenGameOnClick3".
        std::string name = i == 0 ? "OpenGameOnClick" : "OpenGameOnClick" + std::to_string(i + 1);
        std::string url = promoted[i];
        rotation.Ads.push_back([&promoSlot, name, url, i](World& w) -> GameObject& {
            // Each promoted game its own colour, picture and name.
            const Promotion& game = promotion(i);
            Button& image = uiButton(w, promoSlot, name, {ui::Center, ui::Center, {0, 0}, {420, 120}}, "", game.color);
            GameObject& picture = uiGroup(w, image.gameObject(), name + "Picture", {ui::Left, ui::Left, {10, 0}, {110, 110}});
            paintPromotion(w, picture, game.picture);
            uiLabel(w, image.gameObject(), name + "Caption", {ui::Right, ui::Right, {-14, 0}, {270, 110}}, game.caption, 36);
            AdsClickInGameScript& click = image.gameObject().addComponent<AdsClickInGameScript>();
            click.ClickAds = url;
            bindClick(image, click, &AdsClickInGameScript::OpenGameOnClick);
            image.gameObject().setActive(false);
            return image.gameObject();
        });
    }

    // Wiring, as the editor would save it.
    hud.SharkControls = out.SharkControls;
    hud.roboControls = out.roboControls;
    hud.CarControls = out.CarControls;
    hud.gameControls = out.gameControls;
    hud.allPanels = &panels;
    hud.lvlsImages = &badges;
    hud.cashText = &cash;
    hud.btnPress = synthClick();
    hud.pauseButton = &pause.gameObject();

    level.remainiingEnemies = &kills;
    level.allPanels = &panels;
    level.gpuiScript = &hud;
    level.pointsText = &points;
    level.timeText = &elapsed;
    level.failText = &failText;
    level.failSound = synthJingleFail();
    level.winSound = synthJingleWin();

    timer.timeText = &clock;
    timer.allPanels = &panels;
    timer.failSound = synthJingleFail();
    return out;
}

}  // namespace rm
