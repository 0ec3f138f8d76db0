#pragma once
// The one rule for storing the player's answer to the consent question, wherever it is asked
// (the consent screen, the start menu's privacy control, the settings).
namespace rm {

class Engine;

/// Main thread: "userConsent" := 1 or 0, "TermsShown" := 1, MediationSettings.userConsent := the
/// answer, one log line with it, and the ad facade (when there is one) passes it to the
/// mediation partners; every later ad request carries it.
void storeConsentAnswer(Engine& engine, bool agreed);

}  // namespace rm
