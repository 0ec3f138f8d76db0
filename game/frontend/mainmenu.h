#pragma once
// The main menu: the cash balance, kept current every frame, Play straight on to level
// selection, and its own exit confirmation. Every button clicks.
#include "engine/audio/sound_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rm {

class TextLabel;

class mainmenu : public Component {
public:
    /// The cash balance.
    Ref<TextLabel> coinText{"coinText"};
    /// Click, played on the audio source of this object.
    SoundClipPtr btnPressed;
    /// Exit confirmation; its buttons call OnBtnYes and OnBtnNo.
    Ref<GameObject> exitPanel{"exitPanel"};

    void update() override;

    /// Moves on to level selection.
    void OnBtnPlay();
    /// Clicks only.
    void OnBtnMoreApps();
    /// Clicks only.
    void OnBtnFeedBack();
    /// Shows the exit confirmation.
    void OnBtnExitApp();
    /// Exit confirmed: quits the app.
    void OnBtnYes();
    /// Exit declined: hides the confirmation.
    void OnBtnNo();

private:
    void click();
};

}  // namespace rm
