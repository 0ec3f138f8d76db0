/*
 * Lays out the settings screen in code and wires it to one SettingsScreen component. Small row
 * helpers place a caption and its buttons on a shared grid, bind the clicks to SettingsScreen
 * methods and return the value label, which the builder stores in the screen. The four sections
 * fill the same area under a row of tabs, and just the sound section is left active. The reset
 * confirmation and the consent question get canvases of their own with higher sort orders. The
 * panel is returned hidden, so a caller has to open it, as the settings scene does at once.
 */
#include "game/scenes/settings_panel.h"

#include "engine/core/engine.h"
#include "engine/ui/touch_blocker.h"
#include "game/scenes/consent_question.h"
#include "game/scenes/ui_builder.h"
#include "game/settings/progress_reset.h"
#include "game/settings/settings_screen.h"
#include "game/startup/user_consent_manager.h"

namespace rm {

namespace {

// Opaque, unlike the translucent black put behind it, so the captions on the card keep the same
// contrast over any scene.
const glm::vec4 kCard{0.10f, 0.12f, 0.18f, 1};
const glm::vec4 kTab{0.22f, 0.30f, 0.45f, 1};
const glm::vec4 kStep{0.18f, 0.45f, 0.85f, 1};
const glm::vec4 kToggle{0.20f, 0.60f, 0.35f, 1};
const glm::vec4 kDanger{0.80f, 0.22f, 0.20f, 1};

using Handler = void (SettingsScreen::*)();

// Centre of a row, measured down from the middle of the panel: row 0 is at -150 and row 4 at 410.
// Widgets are 120 high and rows 140 apart, which leaves a gap of 20.
float rowY(int row) { return -150.0f + row * 140.0f; }

// Where a row's caption and its button sit across the card (centres and widths): the whole width,
// or one half of it when two short toggles share a row.
struct RowSpan {
    // Offsets are from the section's centre, so a caption covers captionX plus and minus half of
    // captionWidth.
    float captionX, captionWidth, buttonX, buttonWidth;
};
// The caption covers -650 to 50 and the button 170 to 630, inside a card that reaches 710 to
// either side.
constexpr RowSpan kWholeRow{-300, 700, 400, 460};
// The caption covers -650 to -290 and the button -270 to -30, so this half stops short of the
// middle.
constexpr RowSpan kLeftHalf{-470, 360, -150, 240};
// The caption covers 10 to 370 and the button 390 to 630, which keeps the outer edges of a whole
// row.
constexpr RowSpan kRightHalf{190, 360, 510, 240};

// The text is left-aligned in its box, so captions of different lengths in a column start at the
// same x.
void rowCaption(World& world, GameObject& section, const std::string& name, int row, const std::string& text,
                RowSpan span = kWholeRow) {
    uiLabel(world, section, name, {ui::Center, ui::Center, {span.captionX, rowY(row)}, {span.captionWidth, 120}}, text,
            46, glm::vec4(1), TextAlign::Left);
}

// A value with a minus and a plus button on each side.
TextLabel* stepperRow(World& world, GameObject& section, SettingsScreen& screen, int row, const std::string& caption,
                          const std::string& valueName, const std::string& down, Handler onDown, const std::string& up,
                          Handler onUp) {
    // The caption's object is named after the value label, so valueName has to differ between rows
    // for both names to stay distinct.
    rowCaption(world, section, valueName + "Caption", row, caption);
    // The three parts sit side by side around x 400: minus covers 135 to 265, the value 280 to 520
    // and plus 535 to 665. Widening one means moving its neighbours.
    bindClick(uiButton(world, section, down, {ui::Center, ui::Center, {200, rowY(row)}, {130, 120}}, "-", kStep), screen,
              onDown);
    // Starts empty; the text has to come from whoever holds the returned pointer.
    TextLabel& value = uiLabel(world, section, valueName, {ui::Center, ui::Center, {400, rowY(row)}, {240, 120}}, "", 46);
    bindClick(uiButton(world, section, up, {ui::Center, ui::Center, {600, rowY(row)}, {130, 120}}, "+", kStep), screen,
              onUp);
    return &value;
}

// A button whose caption is the setting's value; pressing it steps the value.
TextLabel* toggleRow(World& world, GameObject& section, SettingsScreen& screen, int row, const std::string& caption,
                         const std::string& valueName, const std::string& handlerName, Handler handler,
                         RowSpan span = kWholeRow) {
    rowCaption(world, section, valueName + "Caption", row, caption, span);
    Button& button = uiButton(world, section, handlerName,
                              {ui::Center, ui::Center, {span.buttonX, rowY(row)}, {span.buttonWidth, 120}}, "", kToggle);
    bindClick(button, screen, handler);
    // The label is a child of the button, so its zero offset centres it on the face. The button's
    // own caption is left empty to keep the two texts from overlapping.
    TextLabel& value =
        uiLabel(world, button.gameObject(), valueName, {ui::Center, ui::Center, {0, 0}, {span.buttonWidth, 120}}, "", 44);
    return &value;
}

// A single button across the row, from -450 to 450, with a fixed caption. It returns nothing
// because there is no value to refresh.
void actionRow(World& world, GameObject& section, SettingsScreen& screen, int row, const std::string& name,
               const std::string& caption, Handler handler, glm::vec4 color) {
    bindClick(uiButton(world, section, name, {ui::Center, ui::Center, {0, rowY(row)}, {900, 120}}, caption, color), screen,
              handler);
}

GameObject& buildResetConfirm(World& world, SettingsScreen& screen) {
    // Sort order 520 lies between the settings canvas at 500 and the consent canvas at 530.
    GameObject& canvas = uiCanvas(world, "ResetConfirmCanvas", 520);
    GameObject& root = uiStretch(world, canvas, "ResetConfirm");
    root.addComponent<Image>().color = {0, 0, 0, 0.6f};
    root.addComponent<TouchBlocker>();
    uiImage(world, root, "ResetConfirmCard", {ui::Center, ui::Center, {0, 0}, {1300, 660}}, kCard);
    // The warning is wider than one line of its 1200-unit box allows for, so wrapping is switched
    // on through the returned label.
    uiLabel(world, root, "ResetConfirmText", {ui::Center, ui::Center, {0, -110}, {1200, 320}}, kResetWarning, 44).wrap = true;
    bindClick(uiButton(world, root, "OnResetYes", {ui::Center, ui::Center, {-240, 200}, {420, 120}}, "RESET", kDanger),
              screen, &SettingsScreen::OnResetYes);
    bindClick(uiButton(world, root, "OnResetNo", {ui::Center, ui::Center, {240, 200}, {420, 120}}, "KEEP", kToggle),
              screen, &SettingsScreen::OnResetNo);
    // Hidden only after its children are built. They hang under this root, so switching it is
    // enough to show or hide the whole question.
    root.setActive(false);
    return root;
}

}  // namespace

// The SettingsScreen lives on the panel's root object, and the other widgets are bound to it, so
// it is added before them. The returned reference is to that component; its panel field leads back
// to the root.
SettingsScreen& buildSettingsPanel(World& world, const std::string& returnScene) {
    GameObject& canvas = uiCanvas(world, "SettingsCanvas", 500);
    GameObject& root = uiStretch(world, canvas, "SettingsPanel");
    root.addComponent<Image>().color = {0, 0, 0, 0.55f};
    root.addComponent<TouchBlocker>();
    SettingsScreen& screen = root.addComponent<SettingsScreen>();
    screen.returnScene = returnScene;
    screen.panel = &root;

    uiImage(world, root, "SettingsCard", {ui::Center, ui::Center, {0, 0}, {1420, 1000}}, kCard).cornerRadius = 40;
    uiLabel(world, root, "SettingsTitle", {ui::Center, ui::Center, {-460, -420}, {400, 110}}, "SETTINGS", 72,
            {0.95f, 0.75f, 0.2f, 1}, TextAlign::Left);
    bindClick(uiButton(world, root, "OnSettingsBack", {ui::Center, ui::Center, {540, -420}, {260, 120}}, "BACK", kDanger),
              screen, &SettingsScreen::OnSettingsBack);

    // Listed in the order in which the sections are collected further down, so that tab i and
    // section i belong together. A new tab needs a section at the same position, and the loop's
    // count of 4 raised.
    const struct {
        const char* name;
        const char* caption;
        Handler handler;
    } tabs[] = {{"OnTabSound", "SOUND", &SettingsScreen::OnTabSound},
                {"OnTabGraphics", "GRAPHICS", &SettingsScreen::OnTabGraphics},
                {"OnTabControls", "CONTROLS", &SettingsScreen::OnTabControls},
                {"OnTabPrivacy", "PRIVACY", &SettingsScreen::OnTabPrivacy}};
    for (int i = 0; i < 4; ++i) {
        // Centres fall at -504, -168, 168 and 504. With a width of 320 that leaves 16 between tabs
        // and keeps the row within 664 of the middle.
        Button& tab = uiButton(world, root, tabs[i].name, {ui::Center, ui::Center, {-504.0f + i * 336.0f, -280}, {320, 120}},
                               tabs[i].caption, kTab);
        bindClick(tab, screen, tabs[i].handler);
        screen.tabs.emplace_back("tabs", tab.gameObject().getComponent<Image>());
    }
    // The colour the tabs were just built with, kept next to their images so that the screen knows
    // their plain look.
    screen.tabColor = kTab;

    // Sections stretch over the same parent and their rows use the same positions, so two active
    // at once would draw over each other.
    GameObject& sound = uiStretch(world, root, "SoundSection");
    screen.musicText = stepperRow(world, sound, screen, 0, "Music volume", "musicText", "OnMusicDown",
                                  &SettingsScreen::OnMusicDown, "OnMusicUp", &SettingsScreen::OnMusicUp);
    screen.effectsText = stepperRow(world, sound, screen, 1, "Effects volume", "effectsText", "OnEffectsDown",
                                    &SettingsScreen::OnEffectsDown, "OnEffectsUp", &SettingsScreen::OnEffectsUp);
    screen.muteText = toggleRow(world, sound, screen, 2, "Mute all", "muteText", "OnMuteAll", &SettingsScreen::OnMuteAll);

    GameObject& graphics = uiStretch(world, root, "GraphicsSection");
    screen.qualityText = toggleRow(world, graphics, screen, 0, "Quality", "qualityText", "OnQuality", &SettingsScreen::OnQuality);
    // The hint takes up row 1, which is why the frame cap goes on row 2.
    uiLabel(world, graphics, "QualityHint", {ui::Center, ui::Center, {0, rowY(1)}, {1400, 100}},
            "Low: half resolution, no shadows or fog. Medium: 75 %. High: full resolution.", 34,
            glm::vec4(0.8f, 0.85f, 0.95f, 1));
    screen.frameCapText = toggleRow(world, graphics, screen, 2, "Frame cap", "frameCapText", "OnFrameCap",
                                    &SettingsScreen::OnFrameCap);

    GameObject& controls = uiStretch(world, root, "ControlsSection");
    screen.buttonSizeText = stepperRow(world, controls, screen, 0, "Button size", "buttonSizeText", "OnButtonSizeDown",
                                       &SettingsScreen::OnButtonSizeDown, "OnButtonSizeUp", &SettingsScreen::OnButtonSizeUp);
    screen.opacityText = stepperRow(world, controls, screen, 1, "Controls opacity", "opacityText", "OnOpacityDown",
                                    &SettingsScreen::OnOpacityDown, "OnOpacityUp", &SettingsScreen::OnOpacityUp);
    screen.turnText = stepperRow(world, controls, screen, 2, "Turn sensitivity", "turnText", "OnTurnDown",
                                 &SettingsScreen::OnTurnDown, "OnTurnUp", &SettingsScreen::OnTurnUp);
    // The card holds five rows: the two on/off switches share one.
    screen.leftHandedText = toggleRow(world, controls, screen, 3, "Left-handed", "leftHandedText", "OnLeftHanded",
                                      &SettingsScreen::OnLeftHanded, kLeftHalf);
    screen.rumbleText =
        toggleRow(world, controls, screen, 3, "Rumble", "rumbleText", "OnRumble", &SettingsScreen::OnRumble, kRightHalf);
    // The last row that fits: its centre is at 410 and its lower edge at 470, while the card ends
    // at 500. A row 5 would be centred at 550, outside it.
    screen.guideText = toggleRow(world, controls, screen, 4, "First-play guide", "guideText", "OnReplayGuide",
                                 &SettingsScreen::OnReplayGuide);

    GameObject& privacy = uiStretch(world, root, "PrivacySection");
    TextLabel& consent = uiLabel(world, privacy, "consentText", {ui::Center, ui::Center, {-300, rowY(0)}, {700, 120}}, "", 44,
                                 glm::vec4(1), TextAlign::Left);
    screen.consentText = &consent;
    // Kept in a variable because the consent manager created below is also given this object as
    // its PrivacyButton.
    Button& ask = uiButton(world, privacy, "OnAskConsent", {ui::Center, ui::Center, {400, rowY(0)}, {460, 120}},
                           "ASK AGAIN", kToggle);
    bindClick(ask, screen, &SettingsScreen::OnAskConsent);
    actionRow(world, privacy, screen, 1, "OnPrivacyPolicy", "PRIVACY POLICY", &SettingsScreen::OnPrivacyPolicy, kStep);
    actionRow(world, privacy, screen, 2, "OnResetProgress", "RESET PROGRESS", &SettingsScreen::OnResetProgress, kDanger);

    // Switches the four sections off as they are collected; the sound section is then switched
    // back on, so that line has to stay after the loop.
    for (GameObject* section : {&sound, &graphics, &controls, &privacy}) {
        screen.sections.emplace_back("sections", section);
        section->setActive(false);
    }
    sound.setActive(true);
    screen.resetConfirm = &buildResetConfirm(world, screen);
    // The consent question again, as the start menu asks it; its objects take a 2 so that both
    // can live in the start menu.
    GameObject& consentCanvas = uiCanvas(world, "SettingsConsentCanvas", 530);
    // A second manager, separate from the start menu's. It needs its own panel, button and
    // background, and it is created first because the question's builder takes it as an argument.
    UserConsentManager& question = consentCanvas.addComponent<UserConsentManager>();
    GameObject& terms = buildConsentQuestion(world, consentCanvas, question, "2");
    question.TermsPanel = &terms;
    question.PrivacyButton = &ask.gameObject();
    question.Background = &uiStretch(world, consentCanvas, "Background2");  // the consent screen's; hidden here
    screen.consentQuestion = &terms;
    // This hides the settings panel alone. The reset confirmation and the consent question hang on
    // other canvases, so their visibility does not follow this root.
    root.setActive(false);
    return screen;
}

void buildSettingsScene(Engine& engine) {
    // The same panel as in the menus, but with a scene to return to. The builder leaves it hidden
    // and there is no button here to open it, so it is activated right away.
    SettingsScreen& screen = buildSettingsPanel(engine.world(), "Start_menu");
    screen.panel->setActive(true);
}

}  // namespace rm
