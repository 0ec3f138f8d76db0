// The ad facade over the real house network: what the network reports on its worker reaches game
// code on the main thread, the remote switch gates banners and interstitials (never the rewarded
// video), and the reward event is raised once per video watched to the end.
#include <gtest/gtest.h>

#include <optional>
#include <thread>
#include <vector>

#include "tests/game/ads/ads_fixture.h"

namespace rm::test {
namespace {

// The tests drive one plugin through request, settle and show, and judge it from outside: by the
// logged event lines and the threads that wrote them, by the list of rewards and by the plugin's
// static dictionaries of ads. An interstitial's request is followed by settle() before its show,
// because the network's answer arrives from a worker thread. The stored key RemoteConfigCheck acts
// as the remote switch, so a test that wants banners and interstitials writes it as 1 before its
// first request.
TEST_F(AdsPluginTest, NetworkReportsReachGameCodeOnTheMainThread) {
    setKeyValue("RemoteConfigCheck", 1);
    const auto main = std::this_thread::get_id();
    const std::string inter = MediationSettings::interOnModeSelection;

    plugin_->requestBannerAd();
    plugin_->showBannerAd();
    plugin_->requestInterstitialAd(inter);
    settle();
    plugin_->showInterstitialAd(inter);
    // A shown interstitial needs time to run its course: the list below expects its closed line as
    // well as its opened one.
    seconds(0.2);
    settle();
    watchRewardedVideo();

    for (const char* line :
         {"HandleAdLoaded event received", "HandleInterstitialLoaded event received",
          "HandleInterstitialOpened event received", "HandleInterstitialClosed event received",
          "HandleRewardBasedVideoLoaded event received",
          "HandleRewardBasedVideoRewarded event received for 1 XP",
          "HandleRewardBasedVideoClosed event received"}) {
        SCOPED_TRACE(line);
        auto threads = threadLog_.threadsOf(line);
        // Without this stop, a line that was never logged would pass, since the loop over its
        // threads would have nothing to compare.
        ASSERT_FALSE(threads.empty());
        for (auto t : threads) EXPECT_EQ(t, main);
    }
    // Stops the test on any other count, so that rewards_[0] is not read from an empty list. Each
    // entry is the id of the thread the reward was raised on.
    ASSERT_EQ(rewards_.size(), 1u);
    EXPECT_EQ(rewards_[0], main);
}

// One row of the switch table. The name becomes the end of the test's name, so it has to be unique
// and made of letters and digits.
struct SwitchCase {
    const char* name;
    std::optional<int> remoteConfigCheck;  // nullopt: the key was never written
    bool adsOn;
};

class AdsPluginSwitch : public AdsPluginTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(AdsPluginSwitch, GatesBannersAndInterstitialsButNotTheRewardedVideo) {
    const SwitchCase& c = GetParam();
    // Asks whether the optional holds a value, not whether the value is non-zero: the Zero row
    // does write 0, and just the Absent row leaves the key unwritten.
    if (c.remoteConfigCheck) setKeyValue("RemoteConfigCheck", *c.remoteConfigCheck);
    const std::string inter = MediationSettings::interOnModeSelection;
    // The pre-loaded kind has its own unit, its own request and show calls and its own dictionary,
    // so both kinds are checked side by side.
    const std::string preLoaded = MediationSettings::interOnGpEndAdUnitId;

    plugin_->requestBannerAd();
    plugin_->showBannerAd();
    plugin_->requestInterstitialAd(inter);
    plugin_->requestInterstitialPreLoadAd(preLoaded);
    settle();
    plugin_->showInterstitialAd(inter);
    plugin_->showInterstitialPreLoadAd(preLoaded);
    seconds(1.1);  // the pre-loaded ad waits 1 s behind the loading overlay
    settle();

    // One ad of each kind was requested, so each dictionary holds one entry with the switch on and
    // none with it off.
    size_t expected = c.adsOn ? 1 : 0;
    EXPECT_EQ(AdsPlugin::_bannerPluginsDict.size(), expected);
    EXPECT_EQ(AdsPlugin::_interstitialPluginsDict.size(), expected);
    EXPECT_EQ(AdsPlugin::_interstitialPluginsDict1.size(), expected);
    // The search includes inactive objects, so a banner that exists but is hidden is found and
    // judged by its active state. With ads off there may be no object at all, and null counts as
    // not shown.
    GameObject* banner = world().findIncludingInactive("HouseBanner " + MediationSettings::bannerAdUnitId);
    EXPECT_EQ(banner && banner->activeInHierarchy(), c.adsOn);
    // Two interstitials were shown, the plain one and the pre-loaded one: 2 opened lines with ads
    // on, 0 with ads off.
    EXPECT_EQ(threadLog_.threadsOf("HandleInterstitialOpened event received").size(), 2 * expected);

    plugin_->hideBannerAd();
    // Hiding is not gated: the call is logged once in each row, even where no banner was ever
    // created.
    EXPECT_EQ(threadLog_.threadsOf("hideBanner called").size(), 1u);
    settle();
    banner = world().findIncludingInactive("HouseBanner " + MediationSettings::bannerAdUnitId);
    EXPECT_FALSE(banner && banner->activeInHierarchy());

    watchRewardedVideo();
    EXPECT_EQ(rewards_.size(), 1u) << "the rewarded video is not switched";
}

INSTANTIATE_TEST_SUITE_P(RemoteConfigCheck, AdsPluginSwitch,
                         ::testing::Values(SwitchCase{"Absent", std::nullopt, false},
                                           SwitchCase{"Zero", 0, false},
                                           SwitchCase{"One", 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsPluginTest, RewardIsRaisedOncePerVideoWatchedToTheEnd) {
    // No video has been requested yet, so this show must end in the not-ready line and leave the
    // reward list empty.
    plugin_->showRewardedVideo();
    settle();
    EXPECT_FALSE(threadLog_.threadsOf("Reward based video ad is not ready yet").empty());
    EXPECT_TRUE(rewards_.empty());

    watchRewardedVideo();
    EXPECT_EQ(rewards_.size(), 1u);
    watchRewardedVideo();
    EXPECT_EQ(rewards_.size(), 2u);
    seconds(1);
    settle();
    EXPECT_EQ(rewards_.size(), 2u) << "nothing more without another video";
}

// Broken build settings are replaced by empty ones: then no ad of any kind is loaded, even with
// the remote switch on.
TEST_F(AdsPluginTest, WithoutValidBuildSettingsNoAdIsLoaded) {
    // With the switch on, the missing settings are the one reason left for no ad to load.
    setKeyValue("RemoteConfigCheck", 1);
    // Has to come before the requests, which read their unit ids from MediationSettings at the
    // moment of each call.
    applyBuildSettings(BuildSettings{});
    plugin_->requestBannerAd();
    plugin_->showBannerAd();
    plugin_->requestInterstitialAd(MediationSettings::interOnModeSelection);
    plugin_->requestInterstitialPreLoadAd(MediationSettings::interOnGpEndAdUnitId);
    plugin_->requestRewardedVideo(MediationSettings::rewardedAdUnitId);
    plugin_->showRewardedVideo();
    settle();
    EXPECT_TRUE(AdsPlugin::_bannerPluginsDict.empty());
    EXPECT_TRUE(AdsPlugin::_interstitialPluginsDict.empty());
    EXPECT_TRUE(AdsPlugin::_interstitialPluginsDict1.empty());
    EXPECT_FALSE(net_->rewardedVideo().isLoaded());
    // A request that reaches the network carries at least the npa extra, so empty extras show that
    // none arrived.
    EXPECT_TRUE(net_->lastRequest().extras.empty()) << "no load was asked of the network";
    EXPECT_FALSE(loader_->enabled());
}

TEST_F(AdsPluginTest, RequestsCarryTestDevicesKeywordAndTheConsentAsNpa) {
    setKeyValue("RemoteConfigCheck", 1);
    // npa is the opposite of the consent: agreed gives "0", declined gives "1". Each pass asks for
    // a banner under a unit of its own.
    const struct {
        bool consent;
        const char* npa;
        const char* unit;
    } cases[] = {{true, "0", "unit/agreed"}, {false, "1", "unit/declined"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.npa);
        plugin_->initiliazePlugin(c.consent);
        plugin_->requestBannerAd(c.unit, MediationSettings::bannerSize, MediationSettings::bannerPosition);
        const ads::AdRequest& r = net_->lastRequest();
        EXPECT_EQ(r.extras.at("npa"), c.npa);
        EXPECT_EQ(r.keywords, (std::vector<std::string>{"game"}));
        EXPECT_EQ(r.testDevices,
                  (std::vector<std::string>{"SIMULATOR", buildSettings().testDeviceId}));
        // The first flag is the negated consent and the other two repeat it: agreed gives false,
        // true, true and declined gives true, false, false.
        EXPECT_EQ(net_->partnerConsent(), (std::vector<bool>{!c.consent, c.consent, c.consent}));
    }
}

TEST_F(AdsPluginTest, PreLoadedInterstitialWaitsOneRealSecondBehindTheLoaderEvenWhilePaused) {
    setKeyValue("RemoteConfigCheck", 1);
    const std::string unit = MediationSettings::interOnGpEndAdUnitId;
    plugin_->requestInterstitialPreLoadAd(unit);
    settle();
    // Stops game time once the ad is loaded, so a wait counted in game time would never end.
    engine().time().timeScale = 0;
    plugin_->showInterstitialPreLoadAd(unit);
    frames(1);
    EXPECT_TRUE(loader_->enabled());
    EXPECT_TRUE(active("LoaderText"));
    // The two waits bracket the second: at 0.9 s the overlay must still be up with no ad showing,
    // and at 1.1 s it must be gone.
    seconds(0.9);
    EXPECT_FALSE(net_->fullScreenShowing());
    EXPECT_TRUE(loader_->enabled());
    seconds(0.2);
    EXPECT_FALSE(loader_->enabled());
    EXPECT_FALSE(active("LoaderText"));
    settle();
    EXPECT_EQ(threadLog_.threadsOf("HandleInterstitialOpened event received").size(), 1u)
        << "shown once the second was over, and its report handled during the pause";
}

}  // namespace
}  // namespace rm::test
