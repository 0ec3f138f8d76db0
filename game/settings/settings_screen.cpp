/*
 * Turns button presses into changes of the player's settings and shows the values in force. A
 * setting's handler goes through edit(), which copies the current settings, alters one field,
 * hands the copy to PlayerSettingsService and redraws. The screen keeps no settings of its own, so
 * the labels are filled from the service on each refresh. While enabled it is registered with the
 * service, which passes it the back key; the reset and consent questions lie over the sections and
 * are closed first.
 */
#include "game/settings/settings_screen.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "game/frontend/menu_links.h"
#include "game/level/progress_keys.h"
#include "game/settings/progress_reset.h"
#include "game/settings/settings_service.h"

namespace rm {

namespace {

std::string percent(int value) { return std::to_string(value) + "%"; }
const char* onOff(bool on) { return on ? "ON" : "OFF"; }
// Clamping after the step keeps odd stored values in range: 95 + 10 gives 100, and a further press
// stays at 100.
int stepped(int value, int step, int min, int max) { return std::clamp(value + step, min, max); }

// Installs the service on first use, so the screen also works in a scene where nothing has asked
// for it yet.
PlayerSettingsService& service(Engine& engine) { return PlayerSettingsService::install(engine); }

}  // namespace

// The edit works on a copy because the service compares old with new: a press at a limit changes
// nothing, so nothing is saved and no event is raised.
template <class Edit>
void SettingsScreen::edit(Edit change) {
    PlayerSettingsService& s = service(engine());
    PlayerSettings next = s.settings();
    change(next);
    s.change(next);
    refresh();
}

void SettingsScreen::start() { refresh(); }

// Refreshing each frame picks up values changed elsewhere, such as the consent answer given while
// this screen is open.
void SettingsScreen::update() { refresh(); }

void SettingsScreen::onEnable() { service(engine()).screenOpened(*this); }

// Uses find, not install, so that disabling the screen never creates a service just to sign off
// from it.
void SettingsScreen::onDisable() {
    if (PlayerSettingsService* s = PlayerSettingsService::find(engine())) s->screenClosed(*this);
}

// The order matters: the reset question closes before the consent question, and one press closes
// one layer. Back on the reset question counts as a No.
void SettingsScreen::back() {
    if (resetConfirm->activeSelf())
        OnResetNo();
    else if (consentQuestion->activeSelf())
        consentQuestion->setActive(false);
    else
        OnSettingsBack();
}

void SettingsScreen::Open() {
    panel->setActive(true);
    showSection(0);
    refresh();
}

void SettingsScreen::OnSettingsBack() {
    // With a scene to return to, the panels are left as they are, since loading that scene takes
    // over from here.
    if (!returnScene.empty()) {
        engine().scenes().loadScene(returnScene);
        return;
    }
    resetConfirm->setActive(false);
    consentQuestion->setActive(false);
    panel->setActive(false);
}

// Sections and tabs are walked separately, so lists of different lengths are fine. The index
// follows the order of both lists, which the OnTab handlers rely on.
void SettingsScreen::showSection(size_t index) {
    for (size_t i = 0; i < sections.size(); ++i) sections.at(i)->setActive(i == index);
    for (size_t i = 0; i < tabs.size(); ++i) tabs.at(i)->color = i == index ? chosenTabColor : tabColor;
}

void SettingsScreen::OnTabSound() { showSection(0); }
void SettingsScreen::OnTabGraphics() { showSection(1); }
void SettingsScreen::OnTabControls() { showSection(2); }
void SettingsScreen::OnTabPrivacy() { showSection(3); }

void SettingsScreen::OnMusicDown() { edit([](PlayerSettings& s) { s.musicVolume = stepped(s.musicVolume, -10, 0, 100); }); }
void SettingsScreen::OnMusicUp() { edit([](PlayerSettings& s) { s.musicVolume = stepped(s.musicVolume, 10, 0, 100); }); }
void SettingsScreen::OnEffectsDown() {
    edit([](PlayerSettings& s) { s.effectsVolume = stepped(s.effectsVolume, -10, 0, 100); });
}
void SettingsScreen::OnEffectsUp() {
    edit([](PlayerSettings& s) { s.effectsVolume = stepped(s.effectsVolume, 10, 0, 100); });
}
void SettingsScreen::OnMuteAll() { edit([](PlayerSettings& s) { s.muteAll = !s.muteAll; }); }
// Adding 1 modulo 3 wraps the last preset to the first: 0, 1, 2, then (2 + 1) % 3 = 0.
void SettingsScreen::OnQuality() {
    edit([](PlayerSettings& s) { s.quality = static_cast<GraphicsQuality>((static_cast<int>(s.quality) + 1) % 3); });
}
// A stored cap other than 60 goes to 60 on the first press.
void SettingsScreen::OnFrameCap() { edit([](PlayerSettings& s) { s.frameCap = s.frameCap == 60 ? 30 : 60; }); }
void SettingsScreen::OnButtonSizeDown() {
    edit([](PlayerSettings& s) { s.buttonSize = stepped(s.buttonSize, -10, 80, 130); });
}
void SettingsScreen::OnButtonSizeUp() {
    edit([](PlayerSettings& s) { s.buttonSize = stepped(s.buttonSize, 10, 80, 130); });
}
void SettingsScreen::OnOpacityDown() {
    edit([](PlayerSettings& s) { s.controlsOpacity = stepped(s.controlsOpacity, -10, 30, 100); });
}
void SettingsScreen::OnOpacityUp() {
    edit([](PlayerSettings& s) { s.controlsOpacity = stepped(s.controlsOpacity, 10, 30, 100); });
}
void SettingsScreen::OnLeftHanded() { edit([](PlayerSettings& s) { s.leftHanded = !s.leftHanded; }); }
void SettingsScreen::OnRumble() { edit([](PlayerSettings& s) { s.rumble = !s.rumble; }); }
void SettingsScreen::OnTurnDown() {
    edit([](PlayerSettings& s) { s.turnSensitivity = stepped(s.turnSensitivity, -10, 50, 200); });
}
void SettingsScreen::OnTurnUp() {
    edit([](PlayerSettings& s) { s.turnSensitivity = stepped(s.turnSensitivity, 10, 50, 200); });
}
void SettingsScreen::OnReplayGuide() { edit([](PlayerSettings& s) { s.guideShown = false; }); }

void SettingsScreen::OnAskConsent() { consentQuestion->setActive(true); }
void SettingsScreen::OnPrivacyPolicy() { openMenuLink(MenuLink::PrivacyPolicy); }
void SettingsScreen::OnResetProgress() { resetConfirm->setActive(true); }
void SettingsScreen::OnResetYes() {
    // The reset runs before the refresh, so the guide label already shows the cleared flag.
    resetProgress(engine());
    resetConfirm->setActive(false);
    refresh();
}
void SettingsScreen::OnResetNo() { resetConfirm->setActive(false); }

// An on/off setting reads at a glance: its button's face is lit while on, grey while off.
void SettingsScreen::showSwitch(TextLabel& value, bool on) {
    value.setText(onOff(on));
    // The face is looked up as the label's parent. Without a parent or an Image on it, only the
    // text changes.
    if (Transform* face = value.transform().parent())
        if (Image* image = face->gameObject().getComponent<Image>()) image->color = on ? switchOnColor : switchOffColor;
}

void SettingsScreen::refresh() {
    const PlayerSettings& s = service(engine()).settings();
    musicText->setText(percent(s.musicVolume));
    effectsText->setText(percent(s.effectsVolume));
    showSwitch(*muteText, s.muteAll);
    qualityText->setText(qualityName(s.quality));
    frameCapText->setText(std::to_string(s.frameCap) + " FPS");
    buttonSizeText->setText(percent(s.buttonSize));
    opacityText->setText(percent(s.controlsOpacity));
    showSwitch(*leftHandedText, s.leftHanded);
    showSwitch(*rumbleText, s.rumble);
    turnText->setText(percent(s.turnSensitivity));
    guideText->setText(s.guideShown ? "SHOW AGAIN" : "IN THE NEXT LEVEL");
    // Consent is read from its stored keys, as it is not part of PlayerSettings. Whether the
    // question was asked is tested first, so an unanswered question is not shown as a refusal.
    bool asked = getKey(engine(), keys::TermsShown) != 0;
    bool agreed = getKey(engine(), keys::userConsent) != 0;
    consentText->setText(!asked ? "Ads: not answered yet" : agreed ? "Ads: personalised" : "Ads: not personalised");
}

}  // namespace rm
