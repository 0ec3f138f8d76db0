#include "game/ads/ads_plugin.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "game/ads/build_settings.h"
#include "game/ads/mediation_settings.h"
#include "game/level/progress_keys.h"

namespace rm {

std::map<std::string, std::unique_ptr<ads::BannerView>> AdsPlugin::_bannerPluginsDict;
std::map<std::string, std::unique_ptr<ads::InterstitialAd>> AdsPlugin::_interstitialPluginsDict;
std::map<std::string, std::unique_ptr<ads::InterstitialAd>> AdsPlugin::_interstitialPluginsDict1;
AdsPlugin* AdsPlugin::_instance = nullptr;
Event<> AdsPlugin::HideAllAds{"HideAllAds"};
Event<> AdsPlugin::ShowAllAds{"ShowAllAds"};

namespace {

// Every facade that exists, in creation order: what Instance searches when none is recorded.
std::vector<AdsPlugin*>& livePlugins() {
    static std::vector<AdsPlugin*> plugins;
    return plugins;
}

const char* trueFalse(bool b) { return b ? "True" : "False"; }

}  // namespace

AdsPlugin* AdsPlugin::Instance() {
    if (_instance) return _instance;
    for (AdsPlugin* p : livePlugins()) {
        if (p->gameObject().destroying()) continue;
        _instance = p;
        p->world().keepOnLoad(p->gameObject());
        return p;
    }
    return nullptr;
}

AdsPlugin::AdsPlugin() { livePlugins().push_back(this); }

AdsPlugin::~AdsPlugin() {
    auto& live = livePlugins();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (_instance == this) _instance = nullptr;
}

void AdsPlugin::awake() {
    if (_instance == nullptr) {
        _instance = this;
        world().keepOnLoad(gameObject());
    } else if (_instance != this) {
        world().destroy(gameObject());
    }
}

void AdsPlugin::onDestroy() {
    if (_instance == this) _instance = nullptr;
    if (rewardedAd) rewardedAd->setSink(nullptr);
}

void AdsPlugin::update() { mailbox_->drain(); }

void AdsPlugin::resetStatics() {
    _bannerPluginsDict.clear();
    _interstitialPluginsDict.clear();
    _interstitialPluginsDict1.clear();
    _instance = nullptr;
    HideAllAds.clear();
    ShowAllAds.clear();
}

bool AdsPlugin::switchOn() const { return getKey(engine(), keys::RemoteConfigCheck) == 1; }

ads::AdNetwork& AdsPlugin::network() const { return engine().service<ads::AdNetwork>(); }

ads::AdRequest AdsPlugin::newRequest() const {
    ads::AdRequest request;
    request.testDevices.push_back(network().simulatorDevice());
    const std::string& testDevice = buildSettings().testDeviceId;
    if (!testDevice.empty()) request.testDevices.push_back(testDevice);
    request.keywords.push_back("game");
    request.extras["npa"] = MediationSettings::userConsent ? "0" : "1";
    return request;
}

// The network calls sinks on its own thread: they only post, and the frame step drains. The
// mailbox is shared, so a report arriving after this facade is gone lands nowhere harmful.
ads::AdEventSink AdsPlugin::sink(std::function<void(const ads::AdEvent&)> handler) {
    std::weak_ptr<ads::MainThreadMailbox> box = mailbox_;
    return [box, handler](const ads::AdEvent& e) {
        if (auto mailbox = box.lock()) mailbox->post([handler, e] { handler(e); });
    };
}

void AdsPlugin::initiliazePlugin(bool userConsent) {
    // Runtime permissions: the house network needs none; a phone build asks here.
    MediationSettings::userConsent = userConsent;
    ads::AdNetwork& net = network();
    net.setPauseOnBackground(true);
    net.initialize(MediationSettings::applicationId);
    rewardedAd = &net.rewardedVideo();
    rewardedAd->setSink(sink([this](const ads::AdEvent& e) { handleRewardedEvent(e); }));
    net.setPartnerConsent(0, !userConsent);
    net.setPartnerConsent(1, userConsent);
    net.setPartnerConsent(2, userConsent);
    logInfo(std::string("initiliazePlugin with consent: ") + trueFalse(userConsent));
}

// ---- banners ----------------------------------------------------------------------------------

void AdsPlugin::requestBannerAd(const std::string& adUnitId, ads::AdSize size,
                                ads::AdPosition position) {
    if (!switchOn()) return;
    if (_bannerPluginsDict.count(adUnitId)) return;
    auto banner = network().createBanner(adUnitId, size, position,
                                         sink([this](const ads::AdEvent& e) { handleBannerEvent(e); }));
    banner->load(newRequest());
    _bannerPluginsDict.emplace(adUnitId, std::move(banner));
}

void AdsPlugin::showBannerAd(const std::string& adUnitId) {
    if (!switchOn()) return;
    auto it = _bannerPluginsDict.find(adUnitId);
    if (it != _bannerPluginsDict.end()) it->second->show();
}

void AdsPlugin::hideBannerAd(const std::string& adUnitId) {
    logInfo("hideBanner called");
    if (!switchOn()) return;
    auto it = _bannerPluginsDict.find(adUnitId);
    if (it != _bannerPluginsDict.end()) it->second->hide();
}

void AdsPlugin::requestBannerAd() {
    requestBannerAd(MediationSettings::bannerAdUnitId, MediationSettings::bannerSize,
                    MediationSettings::bannerPosition);
}
void AdsPlugin::showBannerAd() { showBannerAd(MediationSettings::bannerAdUnitId); }
void AdsPlugin::hideBannerAd() { hideBannerAd(MediationSettings::bannerAdUnitId); }

void AdsPlugin::requestBigBannerAd() {
    requestBannerAd(MediationSettings::bigBannerAdUnitId, MediationSettings::bigBannerSize,
                    MediationSettings::BigbannerPosition);
}
void AdsPlugin::showBigBannerAd() { showBannerAd(MediationSettings::bigBannerAdUnitId); }
void AdsPlugin::hideBigBannerAd() { hideBannerAd(MediationSettings::bigBannerAdUnitId); }

void AdsPlugin::requestExtraBigBannerAdLeft() {
    requestBannerAd(MediationSettings::ExtraBigbannerLeftAdUnitId,
                    MediationSettings::ExtraBigBannerSizeSmall,
                    MediationSettings::ExtraBannerPositionLeft);
}
void AdsPlugin::showExtraBigBannerAdLeft() {
    showBannerAd(MediationSettings::ExtraBigbannerLeftAdUnitId);
}
void AdsPlugin::hideExtraBigBannerAdLeft() {
    hideBannerAd(MediationSettings::ExtraBigbannerLeftAdUnitId);
}

void AdsPlugin::requestExtraBigBannerAdRight() {
    requestBannerAd(MediationSettings::ExtraBigbannerRightAdUnitId,
                    MediationSettings::ExtraBigBannerSize,
                    MediationSettings::ExtraBannerPositionright);
}
void AdsPlugin::showExtraBigBannerAdRight() {
    showBannerAd(MediationSettings::ExtraBigbannerRightAdUnitId);
}
void AdsPlugin::hideExtraBigBannerAdRight() {
    hideBannerAd(MediationSettings::ExtraBigbannerRightAdUnitId);
}

void AdsPlugin::requestExtraBigBannerAdLeftWithID(const std::string& ID) {
    requestBannerAd(ID, MediationSettings::ExtraBigBannerSizeSmall,
                    MediationSettings::ExtraBannerPositionLeft);
}
void AdsPlugin::showExtraBigBannerAdLeftWithID(const std::string& ID) { showBannerAd(ID); }
void AdsPlugin::hideExtraBigBannerAdLeftWithID(const std::string& ID) { hideBannerAd(ID); }

void AdsPlugin::requestExtraBigBannerAdRightWithID(const std::string& ID) {
    requestBannerAd(ID, MediationSettings::ExtraBigBannerSizeSmall,
                    MediationSettings::ExtraBannerPositionright);
}
void AdsPlugin::showExtraBigBannerAdRightWithID(const std::string& ID) { showBannerAd(ID); }
void AdsPlugin::hideExtraBigBannerAdRightWithID(const std::string& ID) { hideBannerAd(ID); }

void AdsPlugin::requestGameBanner(const std::string& ID) {
    requestBannerAd(ID, MediationSettings::BannerGamePlay, ads::AdPosition::BottomLeft);
}
void AdsPlugin::showGameBanner(const std::string& ID) { showBannerAd(ID); }
void AdsPlugin::hideGameBanner(const std::string& ID) { hideBannerAd(ID); }

// ---- interstitials ----------------------------------------------------------------------------

void AdsPlugin::requestInterstitialIn(
    std::map<std::string, std::unique_ptr<ads::InterstitialAd>>& dict, const std::string& unit,
    bool preLoaded) {
    if (!switchOn()) return;
    auto it = dict.find(unit);
    if (it != dict.end()) {
        bool loaded = it->second->isLoaded();
        logInfo(std::string("requestInterstitialAd(): isLoaded ") + trueFalse(loaded));
        if (loaded) return;
        it->second->destroy();
        dict.erase(it);
    }
    logInfo("requestInterstitialAd(): with AdUnit: " + unit);
    logInfo("createInterstitialAd() with adUnit: " + unit);
    auto ad = network().createInterstitial(
        unit, preLoaded ? sink([this](const ads::AdEvent& e) { handlePreLoadEvent(e); })
                        : sink([this](const ads::AdEvent& e) { handleInterstitialEvent(e); }));
    ad->load(newRequest());
    dict.emplace(unit, std::move(ad));
}

void AdsPlugin::requestInterstitialAd(const std::string& adUnitId) {
    requestInterstitialIn(_interstitialPluginsDict, adUnitId, false);
}

void AdsPlugin::showInterstitialAd(const std::string& adUnitId) {
    if (!switchOn()) return;
    auto it = _interstitialPluginsDict.find(adUnitId);
    if (it == _interstitialPluginsDict.end()) return;
    if (it->second->isLoaded()) {
        _tempid = adUnitId;
        it->second->show();
        return;
    }
    logInfo("Interstitial video ad is not ready yet");
    startSequence(waitAdToLoad(adUnitId), "waitAdToLoad");
}

// The map entry can be replaced while we wait (a new request destroys an unloaded ad), so each
// check looks the unit up afresh instead of holding the ad.
Sequence AdsPlugin::waitAdToLoad(std::string unit) {
    for (;;) {
        co_await wait(0.1);
        auto it = _interstitialPluginsDict.find(unit);
        if (it != _interstitialPluginsDict.end() && it->second->isLoaded()) {
            _tempid = unit;
            it->second->show();
            co_return;
        }
    }
}

void AdsPlugin::requestInterstitialPreLoadAd(const std::string& adUnitId) {
    if (check) return;
    check = true;
    requestInterstitialIn(_interstitialPluginsDict1, adUnitId, true);
}

void AdsPlugin::showInterstitialPreLoadAd(const std::string& adUnitId) {
    if (!check) return;
    check = false;
    if (!switchOn()) return;
    auto it = _interstitialPluginsDict1.find(adUnitId);
    if (it == _interstitialPluginsDict1.end()) return;
    if (it->second->isLoaded()) {
        startSequence(waitAdShow(adUnitId), "waitAdShow");
        return;
    }
    logInfo("Interstitial video ad is not ready yet");
    startSequence(waitAdPreLoadToLoad(adUnitId), "waitAdPreLoadToLoad");
}

Sequence AdsPlugin::waitAdPreLoadToLoad(std::string unit) {
    for (;;) {
        co_await wait(0.1);
        auto it = _interstitialPluginsDict1.find(unit);
        if (it != _interstitialPluginsDict1.end() && it->second->isLoaded()) {
            startSequence(waitAdShow(unit), "waitAdShow");
            co_return;
        }
    }
}

Sequence AdsPlugin::waitAdShow(std::string unit) {
    auto overlay = [this](bool on) {
        if (!Loader) return;
        GameObject& loader = Loader.get();
        if (Image* image = loader.getComponent<Image>()) image->setEnabled(on);
        if (loader.transform().childCount() > 0)
            loader.transform().child(0).gameObject().setActive(on);
    };
    if (Loader) logError(Loader.get().name() + "   Name iss ");
    overlay(true);
    co_await waitRealtime(1.0);
    overlay(false);
    auto it = _interstitialPluginsDict1.find(unit);
    if (it != _interstitialPluginsDict1.end()) it->second->show();
}

// ---- rewarded video ---------------------------------------------------------------------------

void AdsPlugin::requestRewardedVideo(const std::string& adUnitID) {
    if (!rewardedAd) return;
    bool loaded = rewardedAd->isLoaded();
    logInfo(std::string("requestRewardedVideo(): isLoaded ") + trueFalse(loaded));
    if (!loaded) rewardedAd->load(newRequest(), adUnitID);
}

void AdsPlugin::showRewardedVideo() {
    if (!rewardedAd) return;
    if (rewardedAd->isLoaded())
        rewardedAd->show();
    else
        logInfo("Reward based video ad is not ready yet");
}

void AdsPlugin::hideAllAds() { HideAllAds.raise(); }
void AdsPlugin::showAllAds() { ShowAllAds.raise(); }

// ---- network events, on the main thread -------------------------------------------------------

void AdsPlugin::handleBannerEvent(const ads::AdEvent& e) {
    using K = ads::AdEventKind;
    switch (e.kind) {
        case K::Loaded: logInfo("HandleAdLoaded event received"); break;
        case K::FailedToLoad:
            logInfo("HandleFailedToReceiveAd event received with message: " + e.message);
            break;
        case K::Opened: logInfo("HandleAdOpened event received"); break;
        case K::Closed: logInfo("HandleAdClosed event received"); break;
        case K::LeftApplication: logInfo("HandleAdLeftApplication event received"); break;
        default: break;
    }
}

void AdsPlugin::handleInterstitialEvent(const ads::AdEvent& e) {
    using K = ads::AdEventKind;
    switch (e.kind) {
        case K::Loaded: logInfo("HandleInterstitialLoaded event received"); break;
        case K::FailedToLoad:
            logInfo("HandleInterstitialFailedToLoad event received with message: " + e.message);
            break;
        case K::Opened: logInfo("HandleInterstitialOpened event received"); break;
        case K::Closed:
            requestInterstitialAd(_tempid);
            logInfo("HandleInterstitialClosed event received");
            break;
        case K::LeftApplication: logInfo("HandleInterstitialLeftApplication event received"); break;
        default: break;
    }
}

void AdsPlugin::handlePreLoadEvent(const ads::AdEvent& e) {
    using K = ads::AdEventKind;
    switch (e.kind) {
        case K::Loaded: logInfo("HandleInterstitialLoaded event received"); break;
        case K::FailedToLoad:
            requestInterstitialPreLoadAd(MediationSettings::interOnGpEndAdUnitId);
            logInfo("HandleInterstitialFailedToLoad event received with message: " + e.message);
            break;
        case K::Opened: logInfo("HandleInterstitialOpened event received"); break;
        case K::Closed: logInfo("HandleInterstitialClosed event received"); break;
        case K::LeftApplication: logInfo("HandleInterstitialLeftApplication event received"); break;
        default: break;
    }
}

void AdsPlugin::handleRewardedEvent(const ads::AdEvent& e) {
    using K = ads::AdEventKind;
    switch (e.kind) {
        case K::Loaded: logInfo("HandleRewardBasedVideoLoaded event received"); break;
        case K::FailedToLoad:
            logInfo("HandleRewardBasedVideoFailedToLoad event received with message: " + e.message);
            break;
        case K::Opened: logInfo("HandleRewardBasedVideoOpened event received"); break;
        case K::Started: logInfo("HandleRewardBasedVideoStarted event received"); break;
        case K::Rewarded: {
            char amount[32];
            std::snprintf(amount, sizeof amount, "%g", e.amount);
            logInfo(std::string("HandleRewardBasedVideoRewarded event received for ") + amount + " " +
                    e.rewardType);
            onCompleteRewardedVideo.raise();
            break;
        }
        case K::Closed: logInfo("HandleRewardBasedVideoClosed event received"); break;
        case K::LeftApplication:
            logInfo("HandleRewardBasedVideoLeftApplication event received");
            break;
    }
}

}  // namespace rm
