#pragma once
// Cross-promotion of our other games: promotion images that take turns on screen, clickable
// images that open a game's store page, and the in-game buttons for the promoted games.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace rm {

/// In-game buttons: an interstitial and the store pages of the three promoted games.
class ingameHnadler : public Component {
public:
    /// Button: request-and-show of the pre-loaded interstitial for interOnModeSelection, on the
    /// panel this handler sits on; asked for by the player, so not capped.
    void ads();
    /// Button: the first promoted game's store page.
    void shark();
    /// Button: the second promoted game's store page.
    void robot();
    /// Button: the third promoted game's store page.
    void jet();
};

/// A clickable promotion image: opens `ClickAds`, a store page set in the editor.
class AdsClickInGameScript : public Component {
public:
    std::string ClickAds;
    /// Button: opens ClickAds.
    void OpenGameOnClick();
};

/// Shows copies of the `Ads` templates under `ParentOfAds` in turn, each for 9 s of real time
/// with a 1 s gap, from activation until deactivation (it runs on the pause panel, where game
/// time stands still); deactivation removes the image on show.
class InGameAdsScript : public Component {
public:
    Ref<GameObject> ParentOfAds{"ParentOfAds"};
    std::vector<Template> Ads;
    glm::vec3 NewPosition{0};

    void onEnable() override;
    void onDisable() override;

private:
    void showNext();
    void removeShown();
    Sequence AdsCall();

    Ref<GameObject> shown_{"shown promotion"};

    int counter = 0;
    bool CallCheck = false;
};

}  // namespace rm
