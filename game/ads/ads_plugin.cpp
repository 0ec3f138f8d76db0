/*
 * Turns requests from panels and screens into calls on the ad network, and brings the network's
 * reports back to the main thread. Banners and interstitials sit in static maps keyed by unit, so
 * a request must come before a show, which only looks the unit up. Reports are posted to a mailbox
 * that the frame step drains, and the handlers run from there. Waits are sequences on real time
 * that test their conditions again after each pause. The pre-loaded interstitial and the rewarded
 * video share one overlay, whose hold on the game must be given back on each way out.
 */
#include "game/ads/ads_plugin.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ads/modal_hold.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/touch_blocker.h"
#include "game/ads/build_settings.h"
#include "game/ads/interstitial_cap.h"
#include "game/ads/mediation_settings.h"
#include "game/level/progress_keys.h"

namespace rm {

// The maps belong to the class, not to one facade, so the ads in them outlast the facade that
// requested them. A sink made by a facade that has since gone finds its mailbox expired and drops
// the report.
std::map<std::string, std::unique_ptr<ads::BannerView>> AdsPlugin::_bannerPluginsDict;
std::map<std::string, std::unique_ptr<ads::InterstitialAd>> AdsPlugin::_interstitialPluginsDict;
std::map<std::string, std::unique_ptr<ads::InterstitialAd>> AdsPlugin::_interstitialPluginsDict1;
AdsPlugin* AdsPlugin::_instance = nullptr;
Event<> AdsPlugin::HideAllAds{"HideAllAds"};
Event<> AdsPlugin::ShowAllAds{"ShowAllAds"};

namespace {

// Every facade that exists, in creation order: what Instance searches when none is recorded.
std::vector<AdsPlugin*>& livePlugins() {
    // A local static is built on first use, so the list exists by the time the first constructor
    // pushes into it, whatever the order of static initialisation.
    static std::vector<AdsPlugin*> plugins;
    return plugins;
}

const char* trueFalse(bool b) { return b ? "True" : "False"; }

constexpr double kRewardedWaitSeconds = 8;  // longest the player waits for a video to load
constexpr double kNoticeSeconds = 2;        // how long "no video" stays up

}  // namespace

// Can run before the facade's own awake. It therefore does the same two things awake does,
// recording the instance and keeping its object across loads. A facade already being destroyed is
// skipped, or callers would get a pointer about to die.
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

// Takes the facade out of both places that hold a raw pointer to it, so a later Instance() call
// cannot return freed memory.
AdsPlugin::~AdsPlugin() {
    auto& live = livePlugins();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (_instance == this) _instance = nullptr;
}

// The first facade wins and a later one destroys its own object. If Instance() has already
// recorded this one, neither branch runs, because keepOnLoad was called there.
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
    // A sequence that dies with the facade never reaches its own overlay(false), so the hold on
    // the game is released here; otherwise the game would stay held.
    if (overlayHeld_) overlay(false, "");
    if (rewardedAd) rewardedAd->setSink(nullptr);
}

void AdsPlugin::update() { mailbox_->drain(); }

// The list of live facades is left alone, since constructors and destructors keep it. A facade
// that still exists can therefore be found again by Instance() after a reset.
void AdsPlugin::resetStatics() {
    _bannerPluginsDict.clear();
    _interstitialPluginsDict.clear();
    _interstitialPluginsDict1.clear();
    _instance = nullptr;
    HideAllAds.clear();
    ShowAllAds.clear();
}

// Broken build settings leave the application id empty: then no ad of any kind is loaded.
bool AdsPlugin::adsConfigured() const { return !buildSettings().applicationId.empty(); }

// Read afresh on each call, so a changed remote value counts from the next request or show. Any
// value other than 1 means off. Rewarded video tests only adsConfigured().
bool AdsPlugin::switchOn() const {
    return adsConfigured() && getKey(engine(), keys::RemoteConfigCheck) == 1;
}

ads::AdNetwork& AdsPlugin::network() const { return engine().service<ads::AdNetwork>(); }

ads::AdRequest AdsPlugin::newRequest() const {
    ads::AdRequest request;
    request.testDevices.push_back(network().simulatorDevice());
    const std::string& testDevice = buildSettings().testDeviceId;
    if (!testDevice.empty()) request.testDevices.push_back(testDevice);
    request.keywords.push_back("game");
    // "npa" set to "1" asks for non-personalised ads, so consent false gives "1" and consent true
    // gives "0". The flag is read when the request is built; an ad already loading keeps the
    // answer it was requested with.
    request.extras["npa"] = MediationSettings::userConsent ? "0" : "1";
    return request;
}

// The network calls sinks on its own thread: they only post, and the frame step drains. The
// mailbox is shared, so a report arriving after this facade is gone lands nowhere harmful.
ads::AdEventSink AdsPlugin::sink(std::function<void(const ads::AdEvent&)> handler) {
    std::weak_ptr<ads::MainThreadMailbox> box = mailbox_;
    // The event is copied into the posted closure because the reference is good only during the
    // network's call, while the handler runs at a later drain. Holding the mailbox weakly keeps an
    // ad in the static maps from extending its life.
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
    // Until this pointer is set, the rewarded video calls return at once and updateConsent only
    // stores the answer.
    rewardedAd = &net.rewardedVideo();
    rewardedAd->setSink(sink([this](const ads::AdEvent& e) { handleRewardedEvent(e); }));
    // Partner 0 takes the opposite of the answer, partners 1 and 2 take it as given: consent true
    // sends false, true, true. updateConsent repeats this mapping, so the two must change
    // together.
    net.setPartnerConsent(0, !userConsent);
    net.setPartnerConsent(1, userConsent);
    net.setPartnerConsent(2, userConsent);
    logInfo(std::string("initiliazePlugin with consent: ") + trueFalse(userConsent));
}

void AdsPlugin::updateConsent(bool userConsent) {
    MediationSettings::userConsent = userConsent;
    if (!rewardedAd) return;  // not initialised yet: initiliazePlugin passes it on
    ads::AdNetwork& net = network();
    net.setPartnerConsent(0, !userConsent);
    net.setPartnerConsent(1, userConsent);
    net.setPartnerConsent(2, userConsent);
}

// ---- banners ----------------------------------------------------------------------------------

void AdsPlugin::requestBannerAd(const std::string& adUnitId, ads::AdSize size,
                                ads::AdPosition position) {
    if (!switchOn()) return;
    // A second request for a unit is ignored together with its size and position: the first
    // request fixes both for as long as the map keeps the banner.
    if (_bannerPluginsDict.count(adUnitId)) return;
    auto banner = network().createBanner(adUnitId, size, position,
                                         sink([this](const ads::AdEvent& e) { handleBannerEvent(e); }));
    // A report may come in as soon as loading starts, but its handler waits for the next drain, so
    // it cannot run before the map holds the banner.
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

// Works only on a banner already in the map, so it has to follow the request for that unit.
void AdsPlugin::placeBannerIn(const std::string& adUnitId, GameObject* slot) {
    auto it = _bannerPluginsDict.find(adUnitId);
    if (it != _bannerPluginsDict.end()) it->second->placeIn(slot);
}

// This and the named forms below only choose unit, size and position. They all end in the three
// core calls, so the switch test and the rule of one banner per unit hold for them too.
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

// The side matters only in the request, because show and hide look up the unit alone. A unit
// requested left and then right stays on the left, and both pairs of show and hide act on that one
// banner.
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
        // A loaded ad is kept, so repeated requests cost nothing. One that is not loaded, whether
        // still loading or failed, is destroyed and replaced, which is why waiting code must not
        // keep a pointer to it.
        bool loaded = it->second->isLoaded();
        logInfo(std::string("requestInterstitialAd(): isLoaded ") + trueFalse(loaded));
        if (loaded) return;
        it->second->destroy();
        dict.erase(it);
    }
    logInfo("requestInterstitialAd(): with AdUnit: " + unit);
    logInfo("createInterstitialAd() with adUnit: " + unit);
    // The two kinds differ in their handler: a plain interstitial is requested again once it
    // closes, while a pre-loaded one goes to handlePreLoadEvent.
    auto ad = network().createInterstitial(
        unit, preLoaded ? sink([this](const ads::AdEvent& e) { handlePreLoadEvent(e); })
                        : sink([this](const ads::AdEvent& e) { handleInterstitialEvent(e); }));
    ad->load(newRequest());
    dict.emplace(unit, std::move(ad));
}

void AdsPlugin::requestInterstitialAd(const std::string& adUnitId) {
    requestInterstitialIn(_interstitialPluginsDict, adUnitId, false);
}

// A panel-bound break lasts while its panel is up; an unbound show never waits.
bool AdsPlugin::breakStillOn(const Ref<GameObject>& panel, bool bound) const {
    if (!bound) return true;
    // The panel must still exist, be active together with its parents and not be on its way out.
    // Failing any one of these ends the break.
    GameObject* p = panel.tryGet();
    return p && p->activeInHierarchy() && !p->destroying();
}

bool AdsPlugin::capAllows(const AdBreak& at) {
    if (at.playerAsked) return true;
    if (auto why = InterstitialCap::refusal(engine())) {
        logInfo("Interstitial skipped: " + *why);
        return false;
    }
    return true;
}

void AdsPlugin::presentInterstitial(ads::InterstitialAd& ad, bool playerAsked) {
    // The cap is asked again here because a wait may lie between capAllows and this point, and the
    // answer can change meanwhile. An ad the player asked for is neither refused nor noted, so it
    // does not use up the allowance of the automatic ones.
    if (!playerAsked && InterstitialCap::refusal(engine())) return;
    ad.show();
    if (!playerAsked) InterstitialCap::noteShown(engine().time().realtime);
}

// One wait at a time: a newer break replaces an older one, and its overlay goes with it.
void AdsPlugin::startWait(Sequence wait, const char* name) {
    // A stopped waitAdShow never gets to lower its overlay, so that is done here. The order
    // matters: stop the old wait, release its hold, then start the new one.
    if (pendingWait_) stopSequence(pendingWait_);
    if (overlayHeld_) overlay(false, "");
    pendingWait_ = startSequence(std::move(wait), name);
}

void AdsPlugin::showInterstitialAd(const std::string& adUnitId, AdBreak at) {
    if (!switchOn()) return;
    auto it = _interstitialPluginsDict.find(adUnitId);
    if (it == _interstitialPluginsDict.end()) return;
    if (!capAllows(at)) return;
    if (it->second->isLoaded()) {
        // Stored before the show, because the Closed handler serves all plain units and reads from
        // here which one to load again.
        _tempid = adUnitId;
        presentInterstitial(*it->second, at.playerAsked);
        return;
    }
    logInfo("Interstitial video ad is not ready yet");
    // With no panel, breakStillOn is true for ever and nothing but a load would end the wait, so
    // an unbound request gives up at once.
    if (!at.panel) return;
    startWait(waitAdToLoad(adUnitId, Ref<GameObject>("panel", at.panel), true, at.playerAsked), "waitAdToLoad");
}

// The map entry can be replaced while we wait (a new request destroys an unloaded ad), so each
// check looks the unit up afresh instead of holding the ad.
Sequence AdsPlugin::waitAdToLoad(std::string unit, Ref<GameObject> panel, bool bound, bool playerAsked) {
    for (;;) {
        // Polls about every 0.1 s and tests the panel before the ad. If the panel closes at 0.25 s
        // and the ad loads at 0.28 s, the check near 0.3 s drops the break and leaves the ad in
        // the map.
        co_await waitRealtime(0.1);
        if (!breakStillOn(panel, bound)) {
            logInfo("Interstitial dropped: the player left its panel");
            co_return;
        }
        auto it = _interstitialPluginsDict.find(unit);
        if (it != _interstitialPluginsDict.end() && it->second->isLoaded()) {
            _tempid = unit;
            presentInterstitial(*it->second, playerAsked);
            co_return;
        }
    }
}

void AdsPlugin::requestInterstitialPreLoadAd(const std::string& adUnitId) {
    // The flag pairs each request with a show: once set, further requests are ignored, whichever
    // unit they name, until showInterstitialPreLoadAd clears it.
    if (check) return;
    check = true;
    requestInterstitialIn(_interstitialPluginsDict1, adUnitId, true);
}

void AdsPlugin::showInterstitialPreLoadAd(const std::string& adUnitId, AdBreak at) {
    if (!check) return;
    // Cleared before the later exits, so a show refused by the cap still lets the next request
    // through. That request then finds the loaded ad in the map and keeps it.
    check = false;
    if (!switchOn()) return;
    auto it = _interstitialPluginsDict1.find(adUnitId);
    if (it == _interstitialPluginsDict1.end()) return;
    if (!capAllows(at)) return;
    Ref<GameObject> panel("panel", at.panel);
    bool bound = at.panel != nullptr;
    if (it->second->isLoaded()) {
        startWait(waitAdShow(adUnitId, panel, bound, at.playerAsked), "waitAdShow");
        return;
    }
    logInfo("Interstitial video ad is not ready yet");
    if (!bound) return;
    startWait(waitAdPreLoadToLoad(adUnitId, panel, bound, at.playerAsked), "waitAdPreLoadToLoad");
}

Sequence AdsPlugin::waitAdPreLoadToLoad(std::string unit, Ref<GameObject> panel, bool bound, bool playerAsked) {
    for (;;) {
        co_await waitRealtime(0.1);
        if (!breakStillOn(panel, bound)) {
            logInfo("Interstitial dropped: the player left its panel");
            co_return;
        }
        auto it = _interstitialPluginsDict1.find(unit);
        if (it != _interstitialPluginsDict1.end() && it->second->isLoaded()) {
            // The new id is stored directly instead of through startWait, which would stop
            // pendingWait_, the very sequence running here. Storing it lets a newer break cancel
            // the overlay stage as well.
            pendingWait_ = startSequence(waitAdShow(unit, panel, bound, playerAsked), "waitAdShow");
            co_return;
        }
    }
}

// The loading overlay (the first child of Loader, with its drawing and touch-taking components)
// is modal like the ad it announces: it holds the game while it is up.
void AdsPlugin::overlay(bool on, const std::string& text) {
    // The hold changes only when the state does, so calls stay balanced: two overlay(true) calls
    // acquire once and one overlay(false) releases. It comes before the Loader test, so the game
    // is held even when there is nothing to draw.
    if (on != overlayHeld_) {
        ads::ModalHold& hold = ads::ModalHold::of(engine());
        on ? hold.acquire() : hold.release();
        overlayHeld_ = on;
    }
    if (!Loader) return;
    GameObject& loader = Loader.get();
    if (Image* image = loader.getComponent<Image>()) image->setEnabled(on);
    if (TouchBlocker* blocker = loader.getComponent<TouchBlocker>()) blocker->setEnabled(on);
    if (loader.transform().childCount() > 0) {
        GameObject& child = loader.transform().child(0).gameObject();
        // Empty text leaves the label as it was, which is what the calls that lower the overlay
        // pass.
        if (TextLabel* label = child.getComponent<TextLabel>(); label && !text.empty()) label->setText(text);
        child.setActive(on);
    }
}

Sequence AdsPlugin::waitAdShow(std::string unit, Ref<GameObject> panel, bool bound, bool playerAsked) {
    if (Loader) logInfo(Loader.get().name() + "   Name iss ");
    overlay(true, "Loading...");
    co_await waitRealtime(1.0);
    // The overlay and its hold go before the panel is tested, so both the dropped and the shown
    // path leave nothing held. Clearing pendingWait_ tells startWait that there is no wait left to
    // stop.
    overlay(false, "");
    pendingWait_ = 0;
    if (!breakStillOn(panel, bound)) {
        logInfo("Interstitial dropped: the player left its panel");
        co_return;
    }
    auto it = _interstitialPluginsDict1.find(unit);
    if (it != _interstitialPluginsDict1.end()) presentInterstitial(*it->second, playerAsked);
}

// ---- rewarded video ---------------------------------------------------------------------------

void AdsPlugin::requestRewardedVideo(const std::string& adUnitID) {
    if (!rewardedAd || !adsConfigured()) return;
    // There is a single rewarded video object, so a video already loaded prevents a new load even
    // when another unit is named.
    bool loaded = rewardedAd->isLoaded();
    logInfo(std::string("requestRewardedVideo(): isLoaded ") + trueFalse(loaded));
    if (!loaded) rewardedAd->load(newRequest(), adUnitID);
}

void AdsPlugin::showRewardedVideo() {
    if (!rewardedAd || !adsConfigured()) return;
    if (rewardedAd->isLoaded()) {
        rewardedAd->show();
        return;
    }
    logInfo("Reward based video ad is not ready yet");
    // A further tap during the wait changes nothing: the first wait, its overlay and its time
    // limit carry on.
    if (rewardWanted_) return;
    // The player tapped for a video: say that it is coming, and play it once it has loaded.
    rewardWanted_ = true;
    overlay(true, "Loading video...");
    // Nothing here starts a load; the wait relies on an earlier requestRewardedVideo. It ends with
    // whichever comes first: a Loaded report, a FailedToLoad report or the time limit.
    rewardWait_ = startSequence(waitRewardedVideo(), "waitRewardedVideo");
}

// A video that takes too long is given up, so the player is never stuck under the overlay.
Sequence AdsPlugin::waitRewardedVideo() {
    co_await waitRealtime(kRewardedWaitSeconds);
    // Zeroed first, so that endRewardWait does not try to stop the sequence it is being called
    // from.
    rewardWait_ = 0;
    endRewardWait("No video available right now");
}

void AdsPlugin::endRewardWait(const std::string& notice) {
    // Only the first ending counts. If loading fails at 3 s, the timer is stopped and never fires
    // at 8 s. If the time runs out first, a later Loaded report no longer plays the video, which
    // stays ready for the next tap.
    if (!rewardWanted_) return;
    rewardWanted_ = false;
    if (rewardWait_) stopSequence(rewardWait_);
    rewardWait_ = 0;
    overlay(false, "");
    if (!notice.empty()) startSequence(showNotice(notice), "showNotice");
}

// Uses the same modal overlay, so the game is held while the notice is up.
Sequence AdsPlugin::showNotice(std::string text) {
    overlay(true, text);
    co_await waitRealtime(kNoticeSeconds);
    overlay(false, "");
}

void AdsPlugin::hideAllAds() { HideAllAds.raise(); }
void AdsPlugin::showAllAds() { ShowAllAds.raise(); }

// ---- network events, on the main thread -------------------------------------------------------

namespace {

struct EventLine {
    ads::AdEventKind kind;
    const char* line;  // a failure's line is followed by the network's message
};

using K = ads::AdEventKind;
const EventLine kBannerLines[] = {
    {K::Loaded, "HandleAdLoaded event received"},
    {K::FailedToLoad, "HandleFailedToReceiveAd event received with message: "},
    {K::Opened, "HandleAdOpened event received"},
    {K::Closed, "HandleAdClosed event received"},
    {K::LeftApplication, "HandleAdLeftApplication event received"}};
const EventLine kInterstitialLines[] = {
    {K::Loaded, "HandleInterstitialLoaded event received"},
    {K::FailedToLoad, "HandleInterstitialFailedToLoad event received with message: "},
    {K::Opened, "HandleInterstitialOpened event received"},
    {K::Closed, "HandleInterstitialClosed event received"},
    {K::LeftApplication, "HandleInterstitialLeftApplication event received"}};
const EventLine kRewardedLines[] = {
    {K::Loaded, "HandleRewardBasedVideoLoaded event received"},
    {K::FailedToLoad, "HandleRewardBasedVideoFailedToLoad event received with message: "},
    {K::Opened, "HandleRewardBasedVideoOpened event received"},
    {K::Started, "HandleRewardBasedVideoStarted event received"},
    {K::Closed, "HandleRewardBasedVideoClosed event received"},
    {K::LeftApplication, "HandleRewardBasedVideoLeftApplication event received"}};

// Taking the table by reference lets the compiler work out its length. A kind with no row, such as
// Started for a banner, is passed over without a log line.
template <size_t N>
void logEvent(const EventLine (&table)[N], const ads::AdEvent& e) {
    for (const EventLine& entry : table)
        if (entry.kind == e.kind) {
            logInfo(std::string(entry.line) + (e.kind == K::FailedToLoad ? e.message : ""));
            return;
        }
}

}  // namespace

void AdsPlugin::handleBannerEvent(const ads::AdEvent& e) { logEvent(kBannerLines, e); }

void AdsPlugin::handleInterstitialEvent(const ads::AdEvent& e) {
    // This request can destroy the ad that sent the report. That works because the handler and
    // event are copies run from the mailbox, not from inside the ad's own callback.
    if (e.kind == K::Closed) requestInterstitialAd(_tempid);
    logEvent(kInterstitialLines, e);
}

void AdsPlugin::handlePreLoadEvent(const ads::AdEvent& e) {
    if (e.kind == K::FailedToLoad) requestInterstitialPreLoadAd(MediationSettings::interOnGpEndAdUnitId);
    logEvent(kInterstitialLines, e);
}

void AdsPlugin::handleRewardedEvent(const ads::AdEvent& e) {
    if (e.kind == K::Rewarded) {
        char amount[32];
        // %g drops needless zeros, so 10.0 is logged as "10" and 2.5 as "2.5".
        std::snprintf(amount, sizeof amount, "%g", e.amount);
        logInfo(std::string("HandleRewardBasedVideoRewarded event received for ") + amount + " " + e.rewardType);
        // The reward is raised for this kind alone; a video that closes without a Rewarded report
        // gives nothing.
        onCompleteRewardedVideo.raise();
        return;
    }
    logEvent(kRewardedLines, e);
    if (e.kind == K::Loaded && rewardWanted_) {
        // Ends the wait before the show, so the timer, the overlay and its hold are gone when the
        // video starts. The empty notice means no message follows.
        endRewardWait("");
        rewardedAd->show();
    } else if (e.kind == K::FailedToLoad) {
        // Has an effect only if the player is waiting; a failed load in the background stays
        // silent apart from the log.
        endRewardWait("No video available right now");
    }
}

}  // namespace rm
