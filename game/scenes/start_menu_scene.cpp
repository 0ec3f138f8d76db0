/*
 * Assembles the start menu: the showroom with one car behind it, and a canvas of widgets on top.
 * Two components take the clicks: mm_handler for play, the links and the exit question, and
 * UserConsentManager for the privacy control. The settings button goes to a third, the
 * SettingsScreen of a panel built alongside. Handlers are created before the buttons bound to
 * them, and the objects they work on are assigned once those exist.
 */
#include "game/scenes/start_menu_scene.h"

#include "engine/core/engine.h"
#include "engine/render/hud_icons.h"
#include "game/art/showroom_set.h"
#include "game/frontend/mm_handler.h"
#include "game/scenes/consent_question.h"
#include "game/scenes/settings_panel.h"
#include "game/scenes/ui_builder.h"
#include "game/settings/settings_screen.h"
#include "game/startup/user_consent_manager.h"

namespace rm {

void buildStartMenuScene(Engine& engine) {
    World& world = engine.world();
    buildShowroomSet(world, {-3.2f, 2.6f, -9.5f}, {10, 8, 0});
    buildDisplayCar(world, 0, "ShowCar", -140);

    GameObject& handlerObject = world.createObject("mm_handler");
    auto& menu = handlerObject.addComponent<mm_handler>();

    GameObject& canvas = uiCanvas(world, "StartMenuCanvas");
    GameObject& safe = uiSafeArea(world, canvas, "StartMenuSafeArea");
    uiLabel(world, safe, "Title", {ui::TopLeft, ui::TopLeft, {90, 50}, {900, 160}}, "ROADMORPH", 130, menu::Gold,
            TextAlign::Left);
    uiLabel(world, safe, "Subtitle", {ui::TopLeft, ui::TopLeft, {96, 215}, {900, 60}}, "Drive. Transform. Fight.",
            46, glm::vec4(0.85f, 0.88f, 0.95f, 1), TextAlign::Left);

    // The badge is the parent of its caption and number, so moving it moves both. With its pivot
    // on the anchored corner, a negative x shifts it inward from the right edge.
    Image& badge = uiImage(world, safe, "XPBadge", {ui::TopRight, ui::TopRight, {-40, 40}, {380, 100}}, menu::Panel);
    uiLabel(world, badge.gameObject(), "XPCaption", {ui::Left, ui::Left, {26, 0}, {70, 80}}, "XP", 48, menu::Gold,
            TextAlign::Left);
    // Built empty and passed to the handler as XPText at the end. Right alignment keeps the last
    // digit in place as the number grows.
    TextLabel& xp = uiLabel(world, badge.gameObject(), "XPText", {ui::Right, ui::Right, {-24, 0}, {250, 80}}, "",
                            52, glm::vec4(1), TextAlign::Right);

    Button& play = uiButton(world, safe, "play", {ui::Left, ui::Left, {90, 60}, {560, 150}}, "PLAY", menu::Green);
    bindClick(play, menu, &mm_handler::play);
    // Covers x 90 to 410; the next button starts at 440, leaving 30 between them.
    Button& more = uiButton(world, safe, "moreGame", {ui::BottomLeft, ui::BottomLeft, {90, -60}, {320, 120}},
                            "MORE GAMES", menu::Blue, 0, 38);
    bindClick(more, menu, &mm_handler::moreGame);
    Button& rate = uiButton(world, safe, "Rateus", {ui::BottomLeft, ui::BottomLeft, {440, -60}, {320, 120}},
                            "RATE US", menu::Blue, 0, 38);
    bindClick(rate, menu, &mm_handler::Rateus);
    // The privacy control asks the consent question again; the policy page is one tap further.
    UserConsentManager& consent = canvas.addComponent<UserConsentManager>();
    // This button is bound to the consent manager, while the policy button inside the question is
    // bound to mm_handler.
    Button& privacyControl = uiButton(world, safe, "PrivacyButton",
                                      {ui::BottomRight, ui::BottomRight, {-40, -60}, {300, 120}}, "PRIVACY", menu::Grey);
    bindClick(privacyControl, consent, &UserConsentManager::OnClickPrivacy);
    GameObject& terms = buildConsentQuestion(world, canvas, consent);
    // Parented to the question's first child, so buildConsentQuestion must have run and its child
    // order matters: another object at index 0 would carry the button instead.
    Button& policy = uiButton(world, terms.transform().child(0).gameObject(), "privacy",
                              {ui::Center, ui::Center, {0, 55}, {460, 120}}, "PRIVACY POLICY", menu::Grey);
    bindClick(policy, menu, &mm_handler::privacy);
    GameObject& backdrop = uiStretch(world, canvas, "Background");  // the consent screen's; hidden here
    consent.TermsPanel = &terms;
    consent.PrivacyButton = &privacyControl.gameObject();
    consent.Background = &backdrop;

    SettingsScreen& settings = buildSettingsPanel(world);
    // Starts 170 below the top, 30 under the XP badge, which ends at 140. The click needs the
    // SettingsScreen, so the panel is built first.
    bindClick(uiButton(world, safe, "OnBtnSettings", {ui::TopRight, ui::TopRight, {-40, 170}, {300, 120}}, "SETTINGS",
                       menu::Grey),
              settings, &SettingsScreen::Open);

    // The phone's back button opens this; the app quits only through YES.
    GameObject& exit = uiModal(world, canvas, "exit", menu::Dim);
    uiImage(world, exit, "exitCard", {ui::Center, ui::Center, {0, 0}, {860, 480}}, menu::Panel);
    uiLabel(world, exit, "exitQuestion", {ui::Center, ui::Center, {0, -110}, {800, 120}}, "Do you want to exit?", 64);
    Button& yes = uiButton(world, exit, "yes", {ui::Center, ui::Center, {-180, 100}, {300, 120}}, "YES", menu::Red);
    bindClick(yes, menu, &mm_handler::yes);
    Button& no = uiButton(world, exit, "no", {ui::Center, ui::Center, {180, 100}, {300, 120}}, "NO", menu::Green);
    bindClick(no, menu, &mm_handler::no);
    // Both overlays are switched off after their children are in place, so the menu opens with
    // neither showing.
    exit.setActive(false);

    GameObject& load = uiModal(world, canvas, "load", menu::Backdrop);
    uiLabel(world, load, "loadText", {ui::Center, ui::Center, {0, 0}, {800, 120}}, "LOADING...", 72);
    load.setActive(false);

    // The handler works on these through its fields, so they have to be set before it uses the
    // panels or the number.
    menu.load = &load;
    menu.exit = &exit;
    menu.XPText = &xp;
}

}  // namespace rm
