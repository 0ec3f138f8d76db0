/*
 * Ties ads to menu panels: enabling or disabling one of these components requests, shows or hides
 * an ad through AdsPlugin. Interstitials are requested and shown on enable only, while banners act
 * on both events. Registered banners share one sequence in RegisteredBannerPlacement and supply
 * just their unit and facade calls; while enabled they also follow the HideAllAds and ShowAllAds
 * events. Wherever AdsPlugin::Instance() returns null, the ad step is skipped.
 */
#include "game/ads/ad_placements.h"

#include "game/ads/ads_plugin.h"
#include "game/ads/mediation_settings.h"

namespace rm {

using M = MediationSettings;

// ---- interstitials: each belongs to the break of the panel that carries it --------------------

void loadingads::onEnable() {
    // Request and show must name the same unit, or the ad asked for is not the one shown. This
    // component's object is passed along with the show call.
    if (AdsPlugin* ads = AdsPlugin::Instance()) {
        ads->requestInterstitialPreLoadAd(M::interOnSelectionAdUnitId);
        ads->showInterstitialPreLoadAd(M::interOnSelectionAdUnitId, {&gameObject()});
    }
}

// Unlike its two neighbours, this one uses the plain interstitial calls instead of the PreLoad
// pair, so its unit must be requested and shown through those.
void InterstitailEnableAndDisableScript::onEnable() {
    if (AdsPlugin* ads = AdsPlugin::Instance()) {
        ads->requestInterstitialAd(M::interOnModeSelection);
        ads->showInterstitialAd(M::interOnModeSelection, {&gameObject()});
    }
}

void PreLoadInterstitailEnableAndDisableScript::onEnable() {
    if (AdsPlugin* ads = AdsPlugin::Instance()) {
        ads->requestInterstitialPreLoadAd(M::interOnGpEndAdUnitId);
        ads->showInterstitialPreLoadAd(M::interOnGpEndAdUnitId, {&gameObject()});
    }
}

// ---- the standard banner ----------------------------------------------------------------------

namespace {
// The banner is placed before it is shown, so it doesn't first appear in an earlier slot. The slot
// may be null and is passed on as it is; hiding ignores it.
void standardBanner(bool showIt, GameObject* slot) {
    AdsPlugin* ads = AdsPlugin::Instance();
    if (!ads) return;
    if (showIt) {
        ads->requestBannerAd();
        ads->placeBannerIn(M::bannerAdUnitId, slot);
        ads->showBannerAd();
    } else {
        ads->hideBannerAd();
    }
}
}  // namespace

// With ShowBanner true the banner shows on enable and hides on disable. With false it is the
// reverse: enabling hides it and disabling requests, places and shows it again.
void BannerEnableAndDisableScript::onEnable() { standardBanner(ShowBanner, Slot.tryGet()); }
void BannerEnableAndDisableScript::onDisable() { standardBanner(!ShowBanner, Slot.tryGet()); }

// ---- registered banners -----------------------------------------------------------------------

void RegisteredBannerPlacement::onEnable() {
    registerSteps();
    apply(showOnEnable());
}

// Mirrors onEnable: the final show or hide runs first, then the subscriptions end, so later
// hide-all or show-all events no longer reach this banner.
void RegisteredBannerPlacement::onDisable() {
    apply(showOnDisable());
    unregisterSteps();
}

// Subclasses fill in unitId, request, show and hide, but the order is fixed here. unitId must name
// the same banner that the other three act on.
void RegisteredBannerPlacement::apply(bool showIt) {
    AdsPlugin* ads = AdsPlugin::Instance();
    if (!ads) return;
    if (showIt) {
        request(*ads);
        ads->placeBannerIn(unitId(), Slot.tryGet());
        show(*ads);
    } else {
        hide(*ads);
    }
}

// The facade is looked up when a step runs: it may have appeared since this panel opened.
void RegisteredBannerPlacement::registerSteps() {
    // A nonzero hideId_ means subscribed. Both ids are set and cleared together, so testing one is
    // enough to prevent a double subscription.
    if (hideId_) return;
    // The callbacks capture this, so they must be unsubscribed before the component is destroyed.
    hideId_ = AdsPlugin::HideAllAds.subscribe([this] {
        if (AdsPlugin* ads = AdsPlugin::Instance()) hide(*ads);
    });
    // This step only shows; requesting and placing are left to apply.
    showId_ = AdsPlugin::ShowAllAds.subscribe([this] {
        if (AdsPlugin* ads = AdsPlugin::Instance()) show(*ads);
    });
}

void RegisteredBannerPlacement::unregisterSteps() {
    if (!hideId_) return;
    AdsPlugin::HideAllAds.unsubscribe(hideId_);
    AdsPlugin::ShowAllAds.unsubscribe(showId_);
    // Zeroing the ids lets the next onEnable subscribe again and makes a repeated call do nothing.
    hideId_ = showId_ = 0;
}

std::string BigBannerEnableAndDisableScript::unitId() const { return MediationSettings::bigBannerAdUnitId; }
void BigBannerEnableAndDisableScript::request(AdsPlugin& ads) { ads.requestBigBannerAd(); }
void BigBannerEnableAndDisableScript::show(AdsPlugin& ads) { ads.showBigBannerAd(); }
void BigBannerEnableAndDisableScript::hide(AdsPlugin& ads) { ads.hideBigBannerAd(); }

std::string ExtraBigBannerLeftEnableAndDisableScript::unitId() const { return MediationSettings::ExtraBigbannerLeftAdUnitId; }
void ExtraBigBannerLeftEnableAndDisableScript::request(AdsPlugin& ads) {
    ads.requestExtraBigBannerAdLeft();
}
void ExtraBigBannerLeftEnableAndDisableScript::show(AdsPlugin& ads) { ads.showExtraBigBannerAdLeft(); }
void ExtraBigBannerLeftEnableAndDisableScript::hide(AdsPlugin& ads) { ads.hideExtraBigBannerAdLeft(); }

std::string ExtraBigBannerRightEnableAndDisableScript::unitId() const { return MediationSettings::ExtraBigbannerRightAdUnitId; }
void ExtraBigBannerRightEnableAndDisableScript::request(AdsPlugin& ads) {
    ads.requestExtraBigBannerAdRight();
}
void ExtraBigBannerRightEnableAndDisableScript::show(AdsPlugin& ads) {
    ads.showExtraBigBannerAdRight();
}
void ExtraBigBannerRightEnableAndDisableScript::hide(AdsPlugin& ads) {
    ads.hideExtraBigBannerAdRight();
}

// The names say "left" and "right" the other way round from where the banners sit; the
// placement is what players see, so it stays as designed.
std::string extraBigBannerWithIDLeftEnableDisable::unitId() const { return ID; }
// Request, show and hide must all name the same side, or a banner loaded on one side would be
// hidden on the other.
void extraBigBannerWithIDLeftEnableDisable::request(AdsPlugin& ads) {
    ads.requestExtraBigBannerAdRightWithID(ID);
}
void extraBigBannerWithIDLeftEnableDisable::show(AdsPlugin& ads) {
    ads.showExtraBigBannerAdRightWithID(ID);
}
void extraBigBannerWithIDLeftEnableDisable::hide(AdsPlugin& ads) {
    ads.hideExtraBigBannerAdRightWithID(ID);
}

// The unit comes from this component's ID field, so several panels can carry different banners
// with the same class.
std::string extraBigBannerWithIDRightEnableDisable::unitId() const { return ID; }
void extraBigBannerWithIDRightEnableDisable::request(AdsPlugin& ads) {
    ads.requestExtraBigBannerAdLeftWithID(ID);
}
void extraBigBannerWithIDRightEnableDisable::show(AdsPlugin& ads) {
    ads.showExtraBigBannerAdLeftWithID(ID);
}
void extraBigBannerWithIDRightEnableDisable::hide(AdsPlugin& ads) {
    ads.hideExtraBigBannerAdLeftWithID(ID);
}

std::string BannerGamePlayEnable::unitId() const { return ID; }
void BannerGamePlayEnable::request(AdsPlugin& ads) { ads.requestGameBanner(ID); }
void BannerGamePlayEnable::show(AdsPlugin& ads) { ads.showGameBanner(ID); }
void BannerGamePlayEnable::hide(AdsPlugin& ads) { ads.hideGameBanner(ID); }

// ---- hide all / show all ----------------------------------------------------------------------

void AdsActivatorDeActovatorScript::onEnable() {
    // Pairs with onDisable: ads stay hidden while this component is enabled and are shown again
    // when it is disabled.
    if (AdsPlugin* ads = AdsPlugin::Instance()) ads->hideAllAds();
}

void AdsActivatorDeActovatorScript::onDisable() {
    if (AdsPlugin* ads = AdsPlugin::Instance()) ads->showAllAds();
}

}  // namespace rm
