#include "game/ads/cross_promotion.h"

#include "engine/core/game_object.h"
#include "engine/core/sequence.h"
#include "engine/platform/open_url.h"
#include "game/ads/ads_plugin.h"
#include "game/ads/build_settings.h"
#include "game/ads/mediation_settings.h"

namespace rm {

namespace {
void openPromotedGame(size_t index) {
    const auto& games = buildSettings().promotedGames;
    // Bad build settings leave the list empty; the button then does nothing.
    if (index < games.size()) openUrl(games[index]);
}
}  // namespace

void ingameHnadler::ads() {
    if (AdsPlugin* plugin = AdsPlugin::Instance()) {
        plugin->requestInterstitialPreLoadAd(MediationSettings::interOnModeSelection);
        plugin->showInterstitialPreLoadAd(MediationSettings::interOnModeSelection, {&gameObject(), true});
    }
}
void ingameHnadler::shark() { openPromotedGame(0); }
void ingameHnadler::robot() { openPromotedGame(1); }
void ingameHnadler::jet() { openPromotedGame(2); }

void AdsClickInGameScript::OpenGameOnClick() { openUrl(ClickAds); }

void InGameAdsScript::onEnable() {
    CallCheck = true;
    counter = 0;
    if (Ads.empty()) return;
    showNext();
    startSequence(AdsCall(), "AdsCall");
}

// A hidden panel's rotation ends here and takes its image with it, so a re-opened one starts
// afresh at template 0 and two images never stack.
void InGameAdsScript::onDisable() {
    CallCheck = false;
    stopAllSequences();
    removeShown();
}

void InGameAdsScript::showNext() {
    removeShown();
    GameObject* parent = ParentOfAds.tryGet();
    GameObject& copy = world().instantiate(Ads[static_cast<size_t>(counter)], glm::vec3(0),
                                           glm::quat(1, 0, 0, 0), parent);
    copy.transform().setLocalPosition(NewPosition);
    copy.transform().setLocalScale(glm::vec3(1));
    ++counter;
    copy.setActive(true);
    shown_ = &copy;
}

void InGameAdsScript::removeShown() {
    if (GameObject* shown = shown_.tryGet()) world().destroy(*shown);
    shown_ = nullptr;
}

// Real time: the panel that carries the rotation has stopped the game.
Sequence InGameAdsScript::AdsCall() {
    for (;;) {
        if (counter >= static_cast<int>(Ads.size())) counter = 0;
        co_await waitRealtime(9.0);
        removeShown();
        co_await waitRealtime(1.0);
        if (!CallCheck) co_return;
        showNext();
    }
}

}  // namespace rm
