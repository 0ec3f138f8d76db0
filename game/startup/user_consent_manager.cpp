/*
 * Chooses one of three paths at start: outside scene 0 it shows just the privacy button; in scene
 * 0 it opens the panel if no answer is stored, or else reuses the stored one. In scene 0 an
 * answer, new or stored, leads to a delayed LoadNextScene, then to Loading.
 */
#include "game/startup/user_consent_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/ads/ads_plugin.h"
#include "game/ads/mediation_settings.h"
#include "game/level/progress_keys.h"
#include "game/startup/consent_answer.h"

namespace rm {

namespace {
void logConsent() {
    logInfo(std::string("userConsent: ") + (MediationSettings::userConsent ? "True" : "False"));
}
}  // namespace

bool UserConsentManager::inFirstScene() const { return engine().scenes().activeIndex() == 0; }

void UserConsentManager::start() {
    if (!inFirstScene()) {
        Background.get().setActive(false);
        PrivacyButton.get().setActive(true);
        return;
    }
    if (getKey(engine(), keys::TermsShown) == 0) {
        TermsPanel.get().setActive(true);
        return;
    }
    // storeConsentAnswer does not run for an answer from an earlier run, so the in-memory flag is
    // filled here, before LoadNextScene hands it to the ad facade.
    MediationSettings::userConsent = getKey(engine(), keys::userConsent) != 0;
    logConsent();
    invoke("LoadNextScene", 2.0, [this] { LoadNextScene(); });
}

void UserConsentManager::OnClickYes() {
    storeConsentAnswer(engine(), true);
    TermsPanel.get().setActive(false);
    // In later scenes the answer just closes the panel, and the running scene stays.
    if (inFirstScene()) invoke("LoadNextScene", 0.5, [this] { LoadNextScene(); });
}

void UserConsentManager::OnClickNo() {
    storeConsentAnswer(engine(), false);
    TermsPanel.get().setActive(false);
    if (inFirstScene()) invoke("LoadNextScene", 1.0, [this] { LoadNextScene(); });
}

void UserConsentManager::OnClickPrivacy() { TermsPanel.get().setActive(true); }

void UserConsentManager::LoadNextScene() {
    AdsPlugin* ads = AdsPlugin::Instance();
    if (!ads) throw MissingReference("AdsPlugin.Instance");
    ads->initiliazePlugin(MediationSettings::userConsent);
    invoke("Loading", 1.0, [this] { Loading(); });
}

void UserConsentManager::Loading() { engine().scenes().loadScene(engine().scenes().activeIndex() + 1); }

}  // namespace rm
