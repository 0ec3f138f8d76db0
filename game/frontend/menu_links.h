#pragma once
// The web addresses the menus open. They are build settings (assets/config/build.json, section
// "web"), so a build for another store changes the file and not the code.
#include <stdexcept>
#include <string>

namespace rm {

/// A web address the menus need is not set in the build settings in force.
class MenuLinkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The pages the menus link to.
enum class MenuLink { DeveloperPage, PrivacyPolicy, GameStorePage, FeedbackPage };

/// The address of `link` from the build settings in force; throws MenuLinkError naming the
/// build.json field when it is empty.
std::string menuLink(MenuLink link);

/// Opens the address of `link` in the system browser or store app; the game keeps running.
void openMenuLink(MenuLink link);

}  // namespace rm
