#pragma once
// The single, persistent ad service facade. Every banner, interstitial and the rewarded video
// goes through it; banners and interstitials act only while "RemoteConfigCheck" holds 1.
// The ad network reports on its own thread; the facade queues those reports and acts on them in
// its frame step, so every handler, log line and the reward event run on the main thread.
//
// Interstitials belong to a break: the panel that asked shows the ad when it is loaded in time
// (waits count real time, since the panel has stopped the game), and the ad is dropped when the
// player leaves the panel; only one wait is pending at a time, and InterstitialCap decides how
// often a break may carry one. Without valid build settings no ad is loaded at all.
#include <map>
#include <memory>
#include <string>

#include "engine/ads/ad_network.h"
#include "engine/ads/main_thread_mailbox.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace rm {

/// Where an interstitial was asked for: the panel whose break it belongs to (nullptr: shown only
/// if loaded already) and whether the player asked for it with a button (not capped).
struct AdBreak {
    GameObject* panel = nullptr;
    bool playerAsked = false;
};

class AdsPlugin : public Component {
public:
    static std::map<std::string, std::unique_ptr<ads::BannerView>> _bannerPluginsDict;
    static std::map<std::string, std::unique_ptr<ads::InterstitialAd>> _interstitialPluginsDict;
    static std::map<std::string, std::unique_ptr<ads::InterstitialAd>> _interstitialPluginsDict1;
    static AdsPlugin* _instance;
    ads::RewardedVideo* rewardedAd = nullptr;
    Ref<GameObject> Loader{"Loader"};
    /// Raised on the main thread when the network reports that the reward was earned.
    Event<> onCompleteRewardedVideo{"onCompleteRewardedVideo"};
    static Event<> HideAllAds;
    static Event<> ShowAllAds;
    std::string _tempid;
    bool check = false;

    /// Any caller, main thread: the facade, found in the loaded scenes (and kept across loads)
    /// when none is recorded yet; nullptr when no scene holds one, and callers skip their ad.
    static AdsPlugin* Instance();

    /// Consent screen, once per start of the app, main thread.
    void initiliazePlugin(bool userConsent);
    /// Main thread: a changed answer; the mediation partners hear it and every later request
    /// carries it.
    void updateConsent(bool userConsent);

    /// Core banner operations (main thread): one banner per unit for the whole run.
    void requestBannerAd(const std::string& adUnitId, ads::AdSize size, ads::AdPosition position);
    /// Shows the unit's banner when the remote switch is on and it exists.
    void showBannerAd(const std::string& adUnitId);
    /// Logs "hideBanner called", then hides the unit's banner when the switch is on.
    void hideBannerAd(const std::string& adUnitId);
    /// Draws the unit's banner in `slot`, a rectangle the layout keeps clear for it (nullptr: at
    /// its screen position). Nothing when the banner does not exist.
    void placeBannerIn(const std::string& adUnitId, GameObject* slot);

    /// Standard banner (bannerAdUnitId, bannerSize, bannerPosition); placements, main thread.
    void requestBannerAd();
    /// Shows the standard banner.
    void showBannerAd();
    /// Hides the standard banner.
    void hideBannerAd();
    /// Big banner (bigBannerAdUnitId, bigBannerSize, BigbannerPosition).
    void requestBigBannerAd();
    /// Shows the big banner.
    void showBigBannerAd();
    /// Hides the big banner.
    void hideBigBannerAd();
    /// Left extra banner (ExtraBigbannerLeftAdUnitId, small size, left position).
    void requestExtraBigBannerAdLeft();
    /// Shows the left extra banner.
    void showExtraBigBannerAdLeft();
    /// Hides the left extra banner.
    void hideExtraBigBannerAdLeft();
    /// Right extra banner (ExtraBigbannerRightAdUnitId, large square, right position).
    void requestExtraBigBannerAdRight();
    /// Shows the right extra banner.
    void showExtraBigBannerAdRight();
    /// Hides the right extra banner.
    void hideExtraBigBannerAdRight();
    /// Banner for unit `ID`, small size, ExtraBannerPositionLeft.
    void requestExtraBigBannerAdLeftWithID(const std::string& ID);
    /// Shows the banner of unit `ID`.
    void showExtraBigBannerAdLeftWithID(const std::string& ID);
    /// Hides the banner of unit `ID`.
    void hideExtraBigBannerAdLeftWithID(const std::string& ID);
    /// Banner for unit `ID`, small size, ExtraBannerPositionright.
    void requestExtraBigBannerAdRightWithID(const std::string& ID);
    /// Shows the banner of unit `ID`.
    void showExtraBigBannerAdRightWithID(const std::string& ID);
    /// Hides the banner of unit `ID`.
    void hideExtraBigBannerAdRightWithID(const std::string& ID);
    /// Gameplay banner for unit `ID`, BannerGamePlay size, bottom left.
    void requestGameBanner(const std::string& ID);
    /// Shows the gameplay banner of unit `ID`.
    void showGameBanner(const std::string& ID);
    /// Hides the gameplay banner of unit `ID`.
    void hideGameBanner(const std::string& ID);

    /// Plain interstitial: loads one for the unit unless a loaded one is waiting (main thread).
    void requestInterstitialAd(const std::string& adUnitId);
    /// Shows the unit's interstitial now, or as soon as it has loaded while the break's panel is
    /// up (`waitAdToLoad`).
    void showInterstitialAd(const std::string& adUnitId, AdBreak at = {});
    /// Pre-loaded interstitial: counted only when the previous one has been followed by a show.
    void requestInterstitialPreLoadAd(const std::string& adUnitId);
    /// Shows the loading overlay for 1 s of real time, then the interstitial (`waitAdShow`),
    /// while the break's panel is up.
    void showInterstitialPreLoadAd(const std::string& adUnitId, AdBreak at = {});

    /// Vehicle screen, main thread: starts loading a video unless one is loaded. Not gated.
    void requestRewardedVideo(const std::string& adUnitID);
    /// Vehicle screen, main thread: shows a loaded video; else logs that it is not ready and keeps
    /// the loading overlay up until it plays, or says that none is available.
    void showRewardedVideo();

    /// Runs every hide step registered in HideAllAds, in registration order.
    void hideAllAds();
    /// Runs every show step registered in ShowAllAds, in registration order.
    void showAllAds();

    AdsPlugin();
    ~AdsPlugin() override;
    void awake() override;
    void update() override;
    void onDestroy() override;

    /// Tests and a fresh run: forgets the instance, the maps and the hide/show lists.
    static void resetStatics();

private:
    bool adsConfigured() const;
    bool switchOn() const;
    bool breakStillOn(const Ref<GameObject>& panel, bool bound) const;
    bool capAllows(const AdBreak& at);
    void presentInterstitial(ads::InterstitialAd& ad, bool playerAsked);
    void overlay(bool on, const std::string& text);
    void startWait(Sequence wait, const char* name);
    void endRewardWait(const std::string& notice);
    ads::AdRequest newRequest() const;
    ads::AdNetwork& network() const;
    ads::AdEventSink sink(std::function<void(const ads::AdEvent&)> handler);
    void handleBannerEvent(const ads::AdEvent& e);
    void handleInterstitialEvent(const ads::AdEvent& e);
    void handlePreLoadEvent(const ads::AdEvent& e);
    void handleRewardedEvent(const ads::AdEvent& e);
    void requestInterstitialIn(std::map<std::string, std::unique_ptr<ads::InterstitialAd>>& dict,
                               const std::string& unit, bool preLoaded);
    Sequence waitAdToLoad(std::string unit, Ref<GameObject> panel, bool bound, bool playerAsked);
    Sequence waitAdPreLoadToLoad(std::string unit, Ref<GameObject> panel, bool bound, bool playerAsked);
    Sequence waitAdShow(std::string unit, Ref<GameObject> panel, bool bound, bool playerAsked);
    Sequence waitRewardedVideo();
    Sequence showNotice(std::string text);

    uint64_t pendingWait_ = 0;      // the one interstitial wait (or overlay) running, 0 for none
    bool overlayHeld_ = false;      // the loading overlay holds the game
    bool rewardWanted_ = false;     // the player asked for a video that is still loading
    uint64_t rewardWait_ = 0;

    std::shared_ptr<ads::MainThreadMailbox> mailbox_ = std::make_shared<ads::MainThreadMailbox>();
};

}  // namespace rm
