/*
 * Handles the menu's buttons, each playing the click before it acts, and rewrites the cash label
 * from the stored TotalCash on every frame. Leaving takes two presses: one opens the exit panel,
 * the other confirms in it.
 */
#include "game/frontend/mainmenu.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/ui/text_label.h"
#include "game/frontend/menu_links.h"
#include "game/frontend/number_text.h"
#include "game/level/progress_keys.h"

namespace rm {

void mainmenu::update() {
    if (engine().input().backKeyUp()) {
        logInfo("ecs");
        logInfo("ecs");
    }
    const std::string cash = plainNumber(getKey(engine(), keys::TotalCash));
    coinText->setText(cash);
    logInfo("TotalCash   " + cash);
}

void mainmenu::OnBtnPlay() {
    click();
    engine().scenes().loadScene("Level_Selection");
}

// The developer's page lists our other apps, as the start menu's MORE GAMES does.
void mainmenu::OnBtnMoreApps() {
    // The click sounds before the link is looked up, so it is heard even when openMenuLink throws
    // because no address is configured.
    click();
    openMenuLink(MenuLink::DeveloperPage);
}

void mainmenu::OnBtnFeedBack() {
    click();
    // Throws MenuLinkError when the feedback address is empty in the build settings.
    openMenuLink(MenuLink::FeedbackPage);
}

void mainmenu::OnBtnExitApp() {
    click();
    exitPanel->setActive(true);
}

void mainmenu::OnBtnYes() {
    click();
    quitApp(engine());
}

void mainmenu::OnBtnNo() {
    click();
    exitPanel->setActive(false);
}

void mainmenu::click() { gameObject().requireComponent<AudioSource>().playOneShot(btnPressed); }

}  // namespace rm
