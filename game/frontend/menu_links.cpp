/*
 * Looks up the configured address for a menu link and opens it, throwing when there is none, so an
 * empty address never reaches openUrl.
 */
#include "game/frontend/menu_links.h"

#include "engine/platform/open_url.h"
#include "game/ads/build_settings.h"

namespace rm {

std::string menuLink(MenuLink link) {
    const BuildSettings& settings = buildSettings();
    const std::string* address = nullptr;
    const char* field = "";
    // There is no default case: a value outside the enum leaves address null, and the check below
    // rejects it.
    switch (link) {
        case MenuLink::DeveloperPage: address = &settings.developerPage, field = "web.developerPage"; break;
        case MenuLink::PrivacyPolicy: address = &settings.privacyPolicy, field = "web.privacyPolicy"; break;
        case MenuLink::GameStorePage: address = &settings.gameStorePage, field = "web.gameStorePage"; break;
        case MenuLink::FeedbackPage: address = &settings.feedbackPage, field = "web.feedbackPage"; break;
    }
    // An empty feedback address, for example, is reported as "web.feedbackPage is not set".
    if (address == nullptr || address->empty())
        throw MenuLinkError(std::string("assets/config/build.json: ") + field + " is not set");
    return *address;
}

void openMenuLink(MenuLink link) { openUrl(menuLink(link)); }

}  // namespace rm
