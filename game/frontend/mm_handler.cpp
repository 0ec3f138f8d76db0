/*
 * Shows the XP balance once at start, opens the exit panel on Escape and passes the buttons on to
 * scene loading, menu links or quitting.
 */
#include "game/frontend/mm_handler.h"

#include "engine/core/engine.h"
#include "engine/platform/platform.h"
#include "engine/ui/text_label.h"
#include "game/frontend/menu_links.h"
#include "game/frontend/number_text.h"
#include "game/level/progress_keys.h"

namespace rm {

// Read once: the balance cannot change while the menu is open.
void mm_handler::start() { XPText->setText("   " + groupedNumber(getKey(engine(), keys::XP))); }

void mm_handler::update() {
    // Escape only opens the panel; pressing it again does not close it, which is left to no().
    if (engine().input().keyDown(Key::Escape)) exit->setActive(true);
}

void mm_handler::play() {
    load->setActive(true);
    engine().scenes().loadScene("Vehicle");
}

// Like the next two, throws MenuLinkError when its address is empty in the build settings.
void mm_handler::moreGame() { openMenuLink(MenuLink::DeveloperPage); }

void mm_handler::privacy() { openMenuLink(MenuLink::PrivacyPolicy); }

void mm_handler::Rateus() { openMenuLink(MenuLink::GameStorePage); }

void mm_handler::yes() { quitApp(engine()); }

void mm_handler::no() { exit->setActive(false); }

}  // namespace rm
