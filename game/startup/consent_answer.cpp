/*
 * Records a consent answer in the stored settings first, then in the in-memory flag, the log and,
 * when one exists, the ad facade.
 */
#include "game/startup/consent_answer.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/storage/settings_store.h"
#include "game/ads/ads_plugin.h"
#include "game/ads/mediation_settings.h"
#include "game/level/progress_keys.h"

namespace rm {

void storeConsentAnswer(Engine& engine, bool agreed) {
    {
        SettingsStore::Batch batch(prefs(engine));  // the answer and its having been given, together
        setKey(engine, keys::userConsent, agreed ? 1 : 0);
        setKey(engine, keys::TermsShown, 1);
    }
    // UserConsentManager::LoadNextScene reads this flag when it initialises the ad facade.
    MediationSettings::userConsent = agreed;
    logInfo(std::string("userConsent: ") + (agreed ? "True" : "False"));
    if (AdsPlugin* ads = AdsPlugin::Instance()) ads->updateConsent(agreed);
}

}  // namespace rm
