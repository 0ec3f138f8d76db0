/*
 * Builds the question as a self-contained piece: the ConsentQuestion component that answers the
 * buttons sits on the same root as the dimmer and the touch blocker, so a caller needs no consent
 * object of its own and handles just one object.
 */
#include "game/scenes/consent_question_panel.h"

#include "engine/ui/touch_blocker.h"
#include "game/scenes/ui_builder.h"
#include "game/startup/consent_question.h"

namespace rm {

GameObject& buildConsentQuestionPanel(World& world, int sortOrder) {
    GameObject& canvas = uiCanvas(world, "ConsentQuestionCanvas", sortOrder);
    GameObject& root = uiStretch(world, canvas, "ConsentQuestion");
    root.addComponent<Image>().color = {0, 0, 0, 0.6f};
    root.addComponent<TouchBlocker>();
    ConsentQuestion& question = root.addComponent<ConsentQuestion>();
    uiImage(world, root, "ConsentQuestionCard", {ui::Center, ui::Center, {0, 0}, {1200, 640}}, {0.16f, 0.2f, 0.28f, 1});
    uiLabel(world, root, "ConsentQuestionText", {ui::Center, ui::Center, {0, -120}, {1100, 300}},
            "We show ads to keep the game free.\nMay we personalise them for you?", 44);
    bindClick(uiButton(world, root, "OnConsentYes", {ui::Center, ui::Center, {-220, 200}, {360, 120}}, "Yes",
                       {0.2f, 0.7f, 0.3f, 1}),
              question, &ConsentQuestion::OnConsentYes);
    bindClick(uiButton(world, root, "OnConsentNo", {ui::Center, ui::Center, {220, 200}, {360, 120}}, "No",
                       {0.7f, 0.25f, 0.2f, 1}),
              question, &ConsentQuestion::OnConsentNo);
    // Only the root is hidden; its canvas is left as it is, so activating the returned root is
    // enough to bring up dimmer, card, text and buttons together.
    root.setActive(false);
    return root;
}

}  // namespace rm
