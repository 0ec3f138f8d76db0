#pragma once
// The consent screen. In the first scene of the build it asks once whether the player agrees to
// personalised ads, stores the answer, initialises the ad facade with it and moves on to the next
// scene; in later scenes it only offers the privacy button to answer again.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rm {

class UserConsentManager : public Component {
public:
    Ref<GameObject> TermsPanel{"TermsPanel"};
    Ref<GameObject> PrivacyButton{"PrivacyButton"};
    Ref<GameObject> Background{"Background"};

    /// Button "Yes" of TermsPanel, main thread: stores consent 1 (storeConsentAnswer) and moves on
    /// from scene 0.
    void OnClickYes();
    /// Button "No" of TermsPanel, main thread: stores consent 0 (storeConsentAnswer) and moves on
    /// from scene 0.
    void OnClickNo();
    /// Button PrivacyButton (later scenes), main thread: asks the question again.
    void OnClickPrivacy();
    /// Delayed call, main thread: initialises the ad facade, then schedules Loading in 1 s.
    void LoadNextScene();
    /// Delayed call, main thread: loads the scene after the active one in the build list.
    void Loading();

    void start() override;

private:
    bool inFirstScene() const;
};

}  // namespace rm
