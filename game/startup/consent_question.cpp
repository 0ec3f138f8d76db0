/*
 * Hands the pressed answer to storeConsentAnswer before hiding its own object, so the question
 * closes only after storing.
 */
#include "game/startup/consent_question.h"

#include "engine/core/engine.h"
#include "game/startup/consent_answer.h"

namespace rm {

void ConsentQuestion::OnConsentYes() {
    storeConsentAnswer(engine(), true);
    gameObject().setActive(false);
}

void ConsentQuestion::OnConsentNo() {
    storeConsentAnswer(engine(), false);
    gameObject().setActive(false);
}

}  // namespace rm
