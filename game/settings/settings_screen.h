#pragma once
// The settings screen: sound, graphics, controls and privacy, one section at a time, over
// whatever opened it (a menu, the pause panel: the level stays paused underneath). Every change
// is stored and applied at once through the PlayerSettingsService. In the "Settings" scene of
// its own it returns to `returnScene` instead of closing.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rm {

class Image;
class TextLabel;

class SettingsScreen : public Component {
public:
    Ref<GameObject> panel{"panel"};                 ///< the screen's root, hidden while closed
    std::vector<Ref<GameObject>> sections;          ///< sound, graphics, controls, privacy
    std::vector<Ref<Image>> tabs;                   ///< their tab buttons' faces, lit when chosen
    glm::vec4 tabColor{0.22f, 0.30f, 0.45f, 1};     ///< a tab at rest
    glm::vec4 chosenTabColor{0.95f, 0.60f, 0.15f, 1};  ///< the tab of the section on show
    glm::vec4 switchOnColor{0.20f, 0.70f, 0.35f, 1};   ///< an on/off setting's button while on
    glm::vec4 switchOffColor{0.32f, 0.34f, 0.40f, 1};  ///< the same while off
    Ref<GameObject> resetConfirm{"resetConfirm"};  ///< asks before progress is reset
    Ref<GameObject> consentQuestion{"consentQuestion"};  ///< the consent question again
    Ref<TextLabel> musicText{"musicText"};
    Ref<TextLabel> effectsText{"effectsText"};
    Ref<TextLabel> muteText{"muteText"};
    Ref<TextLabel> qualityText{"qualityText"};
    Ref<TextLabel> frameCapText{"frameCapText"};
    Ref<TextLabel> buttonSizeText{"buttonSizeText"};
    Ref<TextLabel> opacityText{"opacityText"};
    Ref<TextLabel> leftHandedText{"leftHandedText"};
    Ref<TextLabel> rumbleText{"rumbleText"};
    Ref<TextLabel> turnText{"turnText"};
    Ref<TextLabel> guideText{"guideText"};
    Ref<TextLabel> consentText{"consentText"};
    std::string returnScene;  ///< the scene Back loads; empty: Back closes the screen

    void start() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;

    /// The back key: leaves an inner question first, then the screen.
    void back();

    /// Shows the screen on its first section.
    void Open();
    /// Closes the screen (or returns to `returnScene`).
    void OnSettingsBack();
    void OnTabSound();
    void OnTabGraphics();
    void OnTabControls();
    void OnTabPrivacy();
    void OnMusicDown();
    void OnMusicUp();
    void OnEffectsDown();
    void OnEffectsUp();
    void OnMuteAll();
    /// Steps Low → Medium → High → Low.
    void OnQuality();
    /// Switches between 30 and 60 frames a second.
    void OnFrameCap();
    void OnButtonSizeDown();
    void OnButtonSizeUp();
    void OnOpacityDown();
    void OnOpacityUp();
    void OnLeftHanded();
    /// Turns the rumble on hits taken and kills on or off.
    void OnRumble();
    void OnTurnDown();
    void OnTurnUp();
    /// The first-play guide runs again in the next level.
    void OnReplayGuide();
    /// Shows the consent question again.
    void OnAskConsent();
    /// Opens the privacy-policy page.
    void OnPrivacyPolicy();
    /// Shows the reset confirmation.
    void OnResetProgress();
    /// Confirmed: resets progress.
    void OnResetYes();
    /// Declined: hides the confirmation.
    void OnResetNo();

private:
    void showSection(size_t index);
    void showSwitch(TextLabel& value, bool on);
    void refresh();
    template <class Edit>
    void edit(Edit change);
};

}  // namespace rm
