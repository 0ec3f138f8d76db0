#pragma once
// The consent question as both the consent screen and the start menu's privacy control show it.
#include <string>

namespace rm {

class GameObject;
class UserConsentManager;
class World;

/// Builds "TermsPanel" under `canvas`: a modal full-screen panel (it takes every touch) with the
/// question and its "OnClickYes" / "OnClickNo" buttons bound to `consent`; starts hidden. A
/// second question in one scene passes a `suffix` for its objects' names ("TermsPanel2").
GameObject& buildConsentQuestion(World& world, GameObject& canvas, UserConsentManager& consent,
                                 const std::string& suffix = "");

}  // namespace rm
