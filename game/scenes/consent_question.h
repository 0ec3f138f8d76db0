#pragma once
// The consent question as both the consent screen and the start menu's privacy control show it.
namespace rm {

class GameObject;
class UserConsentManager;
class World;

/// Builds "TermsPanel" under `canvas`: a modal full-screen panel (it takes every touch) with the
/// question and its "OnClickYes" / "OnClickNo" buttons bound to `consent`; starts hidden.
GameObject& buildConsentQuestion(World& world, GameObject& canvas, UserConsentManager& consent);

}  // namespace rm
