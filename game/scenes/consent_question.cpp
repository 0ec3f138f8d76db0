/*
 * Lays a dimmed full-screen panel over the canvas, centres a card with the text and two buttons on
 * it, and routes the clicks to the consent object passed in. Nothing is decided here: the caller
 * keeps the returned panel and shows it when the question is due.
 */
#include "game/scenes/consent_question.h"

#include "engine/ui/modal_panel.h"
#include "game/scenes/ui_builder.h"
#include "game/startup/user_consent_manager.h"

namespace rm {

GameObject& buildConsentQuestion(World& world, GameObject& canvas, UserConsentManager& consent,
                                 const std::string& suffix) {
    GameObject& terms = uiStretch(world, canvas, "TermsPanel" + suffix);
    terms.addComponent<Image>().color = {0, 0, 0, 0.55f};
    terms.addComponent<ModalPanel>();  // owns the screen, the back key included, while it asks
    GameObject& card = uiImage(world, terms, "TermsCard" + suffix, {ui::Center, ui::Center, {0, 0}, {1200, 640}},
                               {0.16f, 0.2f, 0.28f, 1})
                           .gameObject();
    uiLabel(world, card, "TermsText" + suffix, {ui::Center, ui::Center, {0, -150}, {1100, 200}},
            "We show ads to keep the game free.\nMay we personalise them for you?", 44);
    // Offsets are button centres: at 220 either side and 360 wide, the two buttons leave a gap of
    // 80 units.
    bindClick(uiButton(world, card, "OnClickYes" + suffix, {ui::Center, ui::Center, {-220, 200}, {360, 120}}, "Yes",
                       {0.2f, 0.7f, 0.3f, 1}),
              consent, &UserConsentManager::OnClickYes);
    bindClick(uiButton(world, card, "OnClickNo" + suffix, {ui::Center, ui::Center, {220, 200}, {360, 120}}, "No",
                       {0.7f, 0.25f, 0.2f, 1}),
              consent, &UserConsentManager::OnClickNo);
    terms.setActive(false);
    return terms;
}

}  // namespace rm
