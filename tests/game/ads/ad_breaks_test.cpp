// Ads against the shipped house network through the real scenes, started from the consent screen
// as a player meets them: full-screen ads are modal (a tap or key under them reaches nothing;
// game time and sound stand still), a reward is paid once per completed view, interstitials
// belong to the break that asked and the frequency cap holds, banners keep clear of controls and
// labels, and a consent changed in the start menu reaches the next request.
#include <gtest/gtest.h>

#include <functional>
#include <chrono>
#include <random>
#include <thread>

#include "engine/ads/house_ad_network.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/assets.h"
#include "engine/remote/remote_config_client.h"
#include "engine/ui/modal_panel.h"
#include "engine/ui/rect_transform.h"
#include "engine/platform/open_url.h"
#include "engine/render/camera.h"
#include "engine/ui/layout_rules.h"
#include "engine/ui/tap.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_touch_target.h"
#include "game/ads/ads_plugin.h"
#include "game/ads/build_settings.h"
#include "game/ads/interstitial_cap.h"
#include "game/ads/mediation_settings.h"
#include "game/level/game_play_controller.h"
#include "game/level/progress_keys.h"
#include "game/level/time_controller.h"
#include "tests/support/game_fixture.h"

namespace rm::test {
namespace {

class AdBreaks : public GameFixture {
public:
    using GameFixture::startLevel;
    using GameFixture::startLevelPastOpening;
    using GameFixture::seconds;
    using GameFixture::tap;

    ~AdBreaks() override {
        AdsPlugin::resetStatics();
        applyBuildSettings(BuildSettings{});
        MediationSettings::reset();
        InterstitialCap::reset();
    }

    // The shipped build settings (cap included) and remote defaults; a returning player who has
    // won once, so only the cap's other rules decide.
    void boot(ads::HouseAdConfig config) {
        net_ = &ads::HouseAdNetwork::install(engine(), config);
        applyBuildSettings(loadBuildSettings(assetPath("config/build.json")));
        remote::ClientOptions options;
        options.url = "file://" + assetPath("config/remote_defaults.json");
        remote::RemoteConfigClient::install(engine(), options);
        setKeyValue(keys::TermsShown, 1);
        setKeyValue(keys::userConsent, 1);
        setKeyValue(keys::LevelOpen, 2);
        load("Consent");
        seconds(3.5);
        // The remote fetch reads its file on a worker: give it the wall-clock time it needs.
        for (int n = 0; n < 2000 && key(keys::RemoteConfigCheck) == 0; ++n) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            frames(1);
        }
        ASSERT_EQ(engine().scenes().activeName(), "Start_menu");
        ASSERT_EQ(key(keys::RemoteConfigCheck), 1);
        plugin_ = AdsPlugin::Instance();
        ASSERT_NE(plugin_, nullptr);
    }
    static ads::HouseAdConfig quick() {
        ads::HouseAdConfig c;
        c.loadLatencySeconds = 0;
        c.fillRate = 1;
        c.fullScreenSeconds = 3;
        return c;
    }
    // Reports are delivered by the worker (on the wall clock) and taken over in a frame.
    void settle() {
        for (int n = 0; n < 3; ++n) {
            net_->waitIdle();
            frames(1);
        }
    }
    GamePlayController& level() { return *world().findObjectOfType<GamePlayController>(); }
    // Level 1 is the run's first level, where the cap allows nothing: the second start is the break.
    void secondLevelOfRun() {
        startLevel(1);
        startLevelPastOpening(1);
    }

    ads::HouseAdNetwork* net_ = nullptr;
    AdsPlugin* plugin_ = nullptr;
};

struct ModalCase {
    const char* name;
    std::function<void(AdBreaks&, AdsPlugin&)> open;
};

class ModalFullScreen : public AdBreaks, public ::testing::WithParamInterface<ModalCase> {};

TEST_P(ModalFullScreen, TapsAndKeysReachNothingAndGameTimeAndSoundStandStillUntilItCloses) {
    boot(quick());
    audio().setMasterVolume(0.8f);
    startLevelPastOpening(1);
    ASSERT_EQ(engine().time().timeScale, 1);
    GetParam().open(*this, *plugin_);
    frames(2);
    EXPECT_EQ(engine().time().timeScale, 0);
    EXPECT_EQ(audio().masterVolume(), 0);

    tap("OnButtonPause");
    input().queueKey(Key::Escape, true);
    input().queueKey(Key::Escape, false);
    frames(2);
    EXPECT_FALSE(active("PausePanel")) << "neither the tap nor the back key reached the HUD";

    seconds(4);  // out of the countdown, the loader's second and the video
    settle();
    GameObject* confirm = world().findIncludingInactive("HouseAdConfirm");
    if (confirm && confirm->activeInHierarchy()) tap("HouseAdKeepWatching");  // back asked to close early
    seconds(1);
    tap("HouseAdClose");
    settle();
    EXPECT_FALSE(net_->fullScreenShowing());
    EXPECT_EQ(engine().time().timeScale, 1) << "the time scale from before comes back";
    EXPECT_FLOAT_EQ(audio().masterVolume(), 0.8f);
    tap("OnButtonPause");
    frames(1);
    EXPECT_TRUE(active("PausePanel")) << "taps reach the game again";
}

INSTANTIATE_TEST_SUITE_P(
    Ads, ModalFullScreen,
    ::testing::Values(
        ModalCase{"Interstitial",
                  [](AdBreaks& t, AdsPlugin& p) {
                      p.requestInterstitialAd(MediationSettings::interOnModeSelection);
                      t.settle();
                      p.showInterstitialAd(MediationSettings::interOnModeSelection, {nullptr, true});
                  }},
        ModalCase{"RewardedVideo",
                  [](AdBreaks& t, AdsPlugin& p) {
                      p.requestRewardedVideo(MediationSettings::rewardedAdUnitId);
                      t.settle();
                      p.showRewardedVideo();
                  }},
        ModalCase{"LoadingOverlay",
                  [](AdBreaks& t, AdsPlugin& p) {
                      p.requestInterstitialPreLoadAd(MediationSettings::interOnGpEndAdUnitId);
                      t.settle();
                      p.showInterstitialPreLoadAd(MediationSettings::interOnGpEndAdUnitId, {nullptr, true});
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// A player reaching for MAIN MENU as the ad asked with WATCH AD opens stays in the game: the call
// to action keeps off the panel's buttons and takes no tap in its first second; once the close
// control shows, a back key held as a phone's back button is held closes the ad.
TEST_F(AdBreaks, AnInterstitialOverThePauseMenuIgnoresEarlyTapsAndClosesOnAHeldBackKey) {
    std::vector<std::string> opened;
    setUrlOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    ads::HouseAdConfig config = quick();
    config.creatives.front().url = "https://example.com/store";
    boot(config);
    startLevelPastOpening(1);
    tap("OnButtonPause");
    const Rect mainMenu = UiSystem::of(engine()).screenRect(object("OnButtonMainMenu"));
    tap("ads");
    settle();
    seconds(1.0);  // the loading overlay's second
    for (int n = 0; n < 20 && !net_->fullScreenShowing(); ++n) {
        settle();
        frames(1);
    }
    ASSERT_TRUE(net_->fullScreenShowing());
    tapAt(engine(), mainMenu.center());
    tap("HouseAdCallToAction");
    frames(2);
    EXPECT_EQ(engine().scenes().activeName(), "Game_Play");
    EXPECT_TRUE(opened.empty()) << "no tap in the ad's first moment lands in the store";
    const Rect cta = UiSystem::of(engine()).screenRect(object("HouseAdCallToAction"));
    EXPECT_FALSE(cta.min.x < mainMenu.max().x && mainMenu.min.x < cta.max().x && cta.min.y < mainMenu.max().y &&
                 mainMenu.min.y < cta.max().y)
        << "the call to action lies over MAIN MENU";
    seconds(1);
    tap("HouseAdCallToAction");
    EXPECT_EQ(opened.size(), 1u) << "later it opens the creative's page";

    seconds(2.5);  // out of the countdown
    ASSERT_TRUE(active("HouseAdClose"));
    input().queueKey(Key::Escape, true);
    seconds(0.4);
    EXPECT_TRUE(net_->fullScreenShowing()) << "it closes on the release";
    input().queueKey(Key::Escape, false);
    frames(2);
    settle();
    EXPECT_FALSE(net_->fullScreenShowing());
    EXPECT_TRUE(active("PausePanel")) << "the panel beneath never saw the back key";
    setUrlOpener(nullptr);
}

TEST_F(AdBreaks, WatchVideoPaysOncePerCompletedViewAndNothingForAClosedOne) {
    ads::HouseAdConfig c = quick();
    c.loadLatencySeconds = 0.3;  // wall clock: the first tap surely finds the video loading
    boot(c);
    tap("play");
    frames(2);
    ASSERT_EQ(engine().scenes().activeName(), "Vehicle");
    const int before = key(keys::XP);

    // The first tap says that a video is loading and plays it when it is ready.
    tap("UserOptToWatchAd");
    EXPECT_TRUE(active("LoaderText"));
    EXPECT_EQ(label("LoaderText"), "Loading video...");
    settle();
    ASSERT_TRUE(net_->fullScreenShowing());
    EXPECT_FALSE(active("LoaderText"));
    tap("UserOptToWatchAd");  // under the video: reaches nothing
    seconds(1);
    tap("HouseAdClose");
    frames(1);
    EXPECT_TRUE(active("HouseAdConfirmText")) << "closing early asks first";
    tap("HouseAdConfirmClose");
    settle();
    EXPECT_FALSE(net_->fullScreenShowing());
    EXPECT_EQ(key(keys::XP), before) << "no reward for a closed video";
    EXPECT_EQ(net_->fullScreensOpened(), 1);

    tap("UserOptToWatchAd");
    settle();
    ASSERT_TRUE(net_->fullScreenShowing());
    tap("UserOptToWatchAd");
    seconds(3.5);
    settle();
    tap("HouseAdClose");
    settle();
    EXPECT_EQ(key(keys::XP), before + 500) << "one reward for one completed view";
    EXPECT_EQ(net_->fullScreensOpened(), 2);
    EXPECT_EQ(engine().scenes().activeName(), "Vehicle");
}

TEST_F(AdBreaks, NoVideoToShowIsSaidAndTheOverlayGoes) {
    ads::HouseAdConfig c = quick();
    c.fillRate = 0;
    boot(c);
    tap("play");
    frames(2);
    tap("UserOptToWatchAd");
    settle();
    EXPECT_EQ(label("LoaderText"), "No video available right now");
    seconds(2.2);
    EXPECT_FALSE(active("LoaderText"));
    tap("baCK");
    frames(2);
    EXPECT_EQ(engine().scenes().activeName(), "Start_menu") << "nothing is left blocking the screen";
}

TEST_F(AdBreaks, AnInterstitialShowsOnThePanelThatAskedWhenLoadedInTime) {
    boot(quick());
    secondLevelOfRun();
    level().Failed("Mission Failed");
    settle();
    seconds(1.1);  // the loading overlay's second, in real time while the panel freezes the game
    settle();
    EXPECT_TRUE(net_->fullScreenShowing());
    EXPECT_TRUE(active("FailedPanel"));
}

TEST_F(AdBreaks, AnInterstitialLoadedLateIsDroppedOnceThePlayerLeavesItsPanel) {
    ads::HouseAdConfig c = quick();
    c.loadLatencySeconds = 0.5;  // wall clock, on the network's worker
    boot(c);
    secondLevelOfRun();
    level().Failed("Mission Failed");
    frames(2);
    tap("OnButtonRestartLevel2");
    frames(2);
    ASSERT_EQ(engine().scenes().activeName(), "Objective_Scene");
    settle();  // the ad has loaded by now
    seconds(8);
    tap("OnButtonOK");
    frames(2);
    seconds(10);
    settle();
    EXPECT_EQ(net_->fullScreensOpened(), 0) << "never over the next scene or during play";
    EXPECT_TRUE(log().contains(LogLevel::Info, "Interstitial dropped: the player left its panel"));
}

// The house network draws one fill decision per load, in order: a seed whose loads fill or fail
// as `fills` says.
unsigned seedFor(double fillRate, std::vector<bool> fills) {
    for (unsigned seed = 0;; ++seed) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> dist(0.0, 1.0);
        bool match = true;
        for (bool fill : fills) match = match && ((dist(rng) < fillRate) == fill);
        if (match) return seed;
    }
}

TEST_F(AdBreaks, AfterAFailedLoadTheNextTimeOverBringsOneInterstitial) {
    ads::HouseAdConfig c = quick();
    c.fillRate = 0.5;
    // Loads in order: the gameplay banner, the first time over's interstitial (no fill) and its
    // banner, the second time over's interstitial, the one requested after it closes.
    c.seed = seedFor(c.fillRate, {true, false, true, true, true});
    boot(c);
    InterstitialCap::rules.minSecondsBetween = 0;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        secondLevelOfRun();
        TimeController::timeToCompleteLevel = 0.05f;
        seconds(0.5);
        settle();
        seconds(0.5);
        settle();
        ASSERT_TRUE(active("TimeOverPanel"));
        EXPECT_EQ(net_->fullScreensOpened(), round) << "the first load failed; the second filled";
        if (round == 1) {
            seconds(3.2);
            tap("HouseAdClose");
            settle();
        }
        tap(round == 0 ? "OnButtonRestartLevel3" : "OnButtonMainMenu4");
        frames(2);
    }
    seconds(10);
    settle();
    EXPECT_EQ(net_->fullScreensOpened(), 1) << "one break, one interstitial";
}

TEST_F(AdBreaks, TenQuickFailuresShowNoMoreThanTheCapEachOnItsPanelAndClosable) {
    boot(quick());
    const double cap = InterstitialCap::rules.minSecondsBetween;
    ASSERT_EQ(cap, 90) << "the shipped cap";
    const double start = engine().time().realtime;
    int shown = 0;
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        startLevelPastOpening(1);
        seconds(15);
        level().Failed("Mission Failed");
        settle();
        seconds(1.1);
        settle();
        if (net_->fullScreenShowing()) {
            ++shown;
            EXPECT_TRUE(active("FailedPanel")) << "on the panel that asked";
            EXPECT_FALSE(i == 0) << "none in the first level of the run";
            seconds(3.1);
            tap("HouseAdClose");
            settle();
            EXPECT_FALSE(net_->fullScreenShowing()) << "closable";
        }
        tap("OnButtonRestartLevel2");
        frames(2);
    }
    const double elapsed = engine().time().realtime - start;
    EXPECT_GE(shown, 1) << "the cap spaces interstitials out, it does not forbid them";
    EXPECT_LE(shown, 1 + static_cast<int>(elapsed / cap)) << "over " << elapsed << " s";
    EXPECT_EQ(shown, net_->fullScreensOpened());
}

bool underAds(const GameObject& o) {
    for (const Transform* t = &o.transform(); t; t = t->parent()) {
        const std::string& n = t->gameObject().name();
        if (n == "HouseAds" || n.rfind("HouseBanner ", 0) == 0) return true;
    }
    return false;
}

bool overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

// Every visible banner sits clear of the others, of every control and of every label of the game.
void expectBannersClear(Engine& engine, const std::string& state) {
    SCOPED_TRACE(state);
    std::vector<std::pair<std::string, Rect>> banners, others;
    for (const auto& o : engine.world().objects())
        if (o->activeInHierarchy() && !o->destroying() && o->name().rfind("HouseBanner ", 0) == 0)
            banners.push_back({o->name(), RectTransform::rectOf(*o, engine.screen())});
    auto collect = [&](const Component* c) {
        const GameObject& o = c->gameObject();
        if (!underAds(o)) others.push_back({o.name(), RectTransform::rectOf(o, engine.screen())});
    };
    for (const TextLabel* l : engine.world().findObjectsOfType<TextLabel>())
        if (!l->text().empty()) collect(l);
    // A modal panel's back takes the whole screen; banners belong on top of it.
    for (const UiTouchTarget* t : engine.world().findObjectsOfType<UiTouchTarget>())
        if (t->isActiveAndEnabled() && !dynamic_cast<const ModalPanel*>(t)) collect(t);
    // The car's rear-view mirror is a view a player reads too.
    for (const Camera* lens : engine.world().findObjectsOfType<Camera>())
        if (lens->isActiveAndEnabled() && lens->gameObject().name().rfind("RearView", 0) == 0) {
            const glm::vec4 v = lens->viewport;
            const glm::vec2 size(engine.screen().width, engine.screen().height);
            others.push_back({lens->gameObject().name(),
                              Rect{{v.x * size.x, (1 - v.y - v.w) * size.y}, {v.z * size.x, v.w * size.y}}});
        }
    ASSERT_FALSE(banners.empty());
    // The screen rules hold for what the banners draw: inside the window, texts that fit.
    std::vector<LayoutItem> drawn;
    for (LayoutItem& item : layoutItems(engine))
        if (underAds(*item.object)) drawn.push_back(item);
    const float width = 1080.0f * static_cast<float>(engine.screen().width) / static_cast<float>(engine.screen().height);
    for (const std::string& fault : layoutFaults(drawn, width, &UiSystem::of(engine).fonts())) ADD_FAILURE() << fault;
    for (size_t i = 0; i < banners.size(); ++i) {
        for (size_t j = i + 1; j < banners.size(); ++j)
            EXPECT_FALSE(overlap(banners[i].second, banners[j].second))
                << banners[i].first << " over " << banners[j].first;
        for (auto& [name, r] : others)
            EXPECT_FALSE(overlap(banners[i].second, r)) << banners[i].first << " over " << name;
    }
}

TEST_F(AdBreaks, BannersKeepClearOfEachOtherAndOfControlsAndLabelsInPlayAndOnEveryPanel) {
    boot(quick());
    InterstitialCap::rules.noneInFirstLevelOfRun = false;
    InterstitialCap::rules.minSecondsBetween = kMaxCapSeconds;  // banners only
    InterstitialCap::noteShown(engine().time().realtime);
    const struct {
        const char* state;
        std::function<void(AdBreaks&)> reach;
    } states[] = {
        {"play", [](AdBreaks&) {}},
        {"car",
         [](AdBreaks& t) {
             t.tap("OncarClick");
             t.seconds(3);
         }},
        {"pause", [](AdBreaks& t) { t.tap("OnButtonPause"); }},
        {"failed", [](AdBreaks& t) { t.level().Failed("Mission Failed"); }},
        {"win", [](AdBreaks& t) { t.level().Win(); }},
        {"time over", [](AdBreaks&) { TimeController::timeToCompleteLevel = 0.05f; }},
        {"crash", [](AdBreaks& t) { t.level().Crashed(); }},
    };
    for (const auto& s : states) {
        const std::pair<const char*, Screen> shapes[] = {
            {"16:9", {1920, 1080}}, {"4:3", {1440, 1080}}, {"20:9", {2400, 1080}}, {"21:9", {2520, 1080}}};
        for (const auto& [aspect, shape] : shapes) {
            startLevelPastOpening(1);
            engine().screen() = shape;
            s.reach(*this);
            seconds(1);
            settle();
            expectBannersClear(engine(), std::string(s.state) + " at " + aspect);
        }
    }
}

TEST_F(AdBreaks, ConsentChangedFromTheStartMenuReachesTheNextRequest) {
    boot(quick());
    const struct {
        const char* answer;
        int stored;
        const char* npa;
    } answers[] = {{"OnClickNo", 0, "1"}, {"OnClickYes", 1, "0"}};
    for (const auto& a : answers) {
        SCOPED_TRACE(a.answer);
        tap("PrivacyButton");
        ASSERT_TRUE(active("TermsPanel"));
        tap("play");  // under the question: reaches nothing
        tap(a.answer);
        frames(1);
        EXPECT_FALSE(active("TermsPanel"));
        EXPECT_EQ(engine().scenes().activeName(), "Start_menu");
        EXPECT_EQ(key(keys::userConsent), a.stored);
        EXPECT_EQ(key(keys::TermsShown), 1);
        plugin_->requestBannerAd(std::string("unit/") + a.answer, MediationSettings::bannerSize,
                                 MediationSettings::bannerPosition);
        EXPECT_EQ(net_->lastRequest().extras.at("npa"), a.npa);
        EXPECT_EQ(net_->partnerConsent(), (std::vector<bool>{!a.stored, a.stored == 1, a.stored == 1}));
        settle();
    }
}

}  // namespace
}  // namespace rm::test
