// The house ad network behaves like a real one where the game can tell: every event arrives on
// the network's own worker thread, in the order a real network sends them.
#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

#include "engine/ads/house_ad_network.h"
#include "engine/ads/modal_hold.h"
#include "engine/ui/tap.h"
#include "engine/ui/ui_system.h"
#include "tests/support/engine_fixture.h"

namespace rm::test {
namespace {

using ads::AdEvent;
using ads::AdEventKind;

// Collects events with the thread that delivered them; the sink runs on the worker.
struct Recorder {
    // Guards the three vectors, because the sink appends on the worker while the test runs on the
    // main thread. Tests read kinds and messages without the lock, but only after waiting for the
    // network or when reports run on the main thread.
    std::mutex mutex;
    std::vector<AdEventKind> kinds;
    std::vector<std::string> messages;
    std::vector<std::thread::id> threads;

    // The returned sink keeps a pointer to this recorder, so the recorder must outlive the last
    // report. Each event adds one entry to each vector, so equal indices describe the same event.
    ads::AdEventSink sink() {
        return [this](const AdEvent& e) {
            std::lock_guard<std::mutex> lock(mutex);
            kinds.push_back(e.kind);
            messages.push_back(e.message);
            threads.push_back(std::this_thread::get_id());
        };
    }
    bool allOff(std::thread::id main) {
        std::lock_guard<std::mutex> lock(mutex);
        for (auto t : threads)
            if (t == main) return false;
        // Having no events counts as a failure, otherwise a network that never reports would pass.
        return !threads.empty();
    }
};

class HouseAdNetworkTest : public EngineFixture {
protected:
    // A fill rate of 1.0 makes the loads in these tests succeed and 0.0 makes them fail, so
    // neither outcome depends on chance. The short times let an ad run out and close without a
    // tap.
    ads::HouseAdNetwork& install(double fillRate, double latency = 0,
                                 ads::ReportDelivery delivery = ads::ReportDelivery::WorkerThread) {
        ads::HouseAdConfig config;
        config.loadLatencySeconds = latency;
        config.fillRate = fillRate;
        config.failureMessage = "No fill";
        config.fullScreenSeconds = 0.1;
        config.autoCloseSeconds = 0.01;
        return ads::HouseAdNetwork::install(engine(), config, delivery);
    }
    // The full-screen ad closes in the frame loop; its reports then go through the worker.
    void watchToTheEnd(ads::HouseAdNetwork& net) {
        // The ad plays for 0.1 s and closes itself 0.01 s later, 0.11 s in all, so 0.2 s of frames
        // covers it. Waiting for the worker first would miss Closed, which is reported only after
        // the frames have closed the ad.
        seconds(0.2);
        net.waitIdle();
    }
};

TEST_F(HouseAdNetworkTest, EventsArriveInOrderOnTheWorkerThread) {
    ads::HouseAdNetwork& net = install(1.0);
    const auto main = std::this_thread::get_id();

    Recorder banner, inter, video;
    auto b = net.createBanner("unit/b", {300, 40}, ads::AdPosition::Top, banner.sink());
    b->load({});
    auto i = net.createInterstitial("unit/i", inter.sink());
    i->load({});
    net.rewardedVideo().setSink(video.sink());
    net.rewardedVideo().load({}, "unit/r");
    net.waitIdle();
    ASSERT_TRUE(i->isLoaded());
    ASSERT_TRUE(net.rewardedVideo().isLoaded());

    i->show();
    // This show is refused because the interstitial is still up, and the refusal does not use up
    // the loaded video. That is why the same video can be shown further down without another load.
    net.rewardedVideo().show();
    EXPECT_TRUE(net.rewardedVideo().isLoaded()) << "no second full-screen ad over the first";
    watchToTheEnd(net);
    net.rewardedVideo().show();
    watchToTheEnd(net);

    EXPECT_EQ(banner.kinds, (std::vector<AdEventKind>{AdEventKind::Loaded}));
    EXPECT_EQ(inter.kinds, (std::vector<AdEventKind>{AdEventKind::Loaded, AdEventKind::Opened,
                                                     AdEventKind::Closed}));
    EXPECT_EQ(video.kinds,
              (std::vector<AdEventKind>{AdEventKind::Loaded, AdEventKind::Opened,
                                        AdEventKind::Started, AdEventKind::Rewarded,
                                        AdEventKind::Closed}));
    EXPECT_TRUE(banner.allOff(main));
    EXPECT_TRUE(inter.allOff(main));
    EXPECT_TRUE(video.allOff(main));
    EXPECT_FALSE(i->isLoaded()) << "a shown interstitial is used up";
}

// A build without threads (the browser's): a report waits for its latency and then for the end of
// a frame, and runs on the main thread.
TEST_F(HouseAdNetworkTest, WithoutThreadsReportsRunAtTheFrameEndAfterTheirLatency) {
    ads::HouseAdNetwork& net = install(1.0, 0.3, ads::ReportDelivery::FrameEnd);
    const auto main = std::this_thread::get_id();
    Recorder inter;
    auto i = net.createInterstitial("unit/i", inter.sink());
    i->load({});
    frames(1);
    EXPECT_TRUE(inter.kinds.empty()) << "delivered before its latency";
    // The sleep outlasts the 0.3 s latency in real time without running a frame, so the report is
    // due but has no frame end to be delivered in.
    std::this_thread::sleep_for(std::chrono::milliseconds(350));
    EXPECT_TRUE(inter.kinds.empty()) << "delivered outside a frame";
    frames(1);
    ASSERT_EQ(inter.kinds, (std::vector<AdEventKind>{AdEventKind::Loaded}));
    ASSERT_TRUE(i->isLoaded());

    i->show();
    watchToTheEnd(net);
    EXPECT_EQ(inter.kinds, (std::vector<AdEventKind>{AdEventKind::Loaded, AdEventKind::Opened,
                                                     AdEventKind::Closed}));
    for (auto t : inter.threads) EXPECT_EQ(t, main);
}

TEST_F(HouseAdNetworkTest, NoFillFailsWithTheConfiguredMessageAndADestroyedAdStaysSilent) {
    ads::HouseAdNetwork& net = install(0.0);
    Recorder failed, gone;
    auto i = net.createInterstitial("unit/i", failed.sink());
    i->load({});
    auto j = net.createInterstitial("unit/j", gone.sink());
    j->load({});
    // With a fill rate of 0 this load would fail like the first one, so an empty recorder shows
    // that destroy() silenced the report.
    j->destroy();
    net.waitIdle();
    EXPECT_EQ(failed.kinds, (std::vector<AdEventKind>{AdEventKind::FailedToLoad}));
    EXPECT_EQ(failed.messages, (std::vector<std::string>{"No fill"}));
    EXPECT_FALSE(i->isLoaded());
    EXPECT_TRUE(gone.kinds.empty());
}


// The close rules of a full-screen ad, by tap and by the back key, with the game held meanwhile.
class HouseFullScreenTest : public HouseAdNetworkTest {
protected:
    HouseFullScreenTest() {
        UiSystem::install(engine());
        ads::HouseAdConfig config;
        config.loadLatencySeconds = 0;
        // A full second leaves room to press back in the middle of the ad, which the 0.1 s of
        // install() would hardly give.
        config.fullScreenSeconds = 1;
        net_ = &ads::HouseAdNetwork::install(engine(), config);
        net_->setPauseOnBackground(true);
    }
    void back() {
        // Press and release are queued together so that the key is not left down for the next
        // call.
        input().queueKey(Key::Escape, true);
        input().queueKey(Key::Escape, false);
        frames(2);
    }
    bool shown(const char* name) {
        // The search includes inactive objects, so a hidden object is found and then judged by its
        // active state; a missing one also gives false.
        GameObject* o = world().findIncludingInactive(name);
        return o && o->activeInHierarchy();
    }
    void settle() {
        // The reports must be out before the frame runs, so that the frame can act on whatever
        // they changed.
        net_->waitIdle();
        frames(1);
    }
    ads::HouseAdNetwork* net_ = nullptr;
};

TEST_F(HouseFullScreenTest, AnInterstitialClosesOnlyAfterItsCountdown) {
    Recorder r;
    auto ad = net_->createInterstitial("unit/i", r.sink());
    ad->load({});
    settle();
    ad->show();
    frames(1);
    EXPECT_TRUE(ads::ModalHold::of(engine()).held());
    EXPECT_FALSE(shown("HouseAdClose"));
    back();
    EXPECT_TRUE(net_->fullScreenShowing()) << "back does nothing during the countdown";
    // Together with the frames already run, this passes the 1 s countdown, after which the close
    // button appears and back works.
    seconds(1);
    ASSERT_TRUE(shown("HouseAdClose"));
    back();
    EXPECT_FALSE(net_->fullScreenShowing());
    EXPECT_FALSE(ads::ModalHold::of(engine()).held());
    settle();
    EXPECT_EQ(r.kinds, (std::vector<AdEventKind>{AdEventKind::Loaded, AdEventKind::Opened, AdEventKind::Closed}));
}

TEST_F(HouseFullScreenTest, AVideoPaysOnceWhenWatchedAndAsksBeforeAnEarlyClose) {
    Recorder r;
    ads::RewardedVideo& video = net_->rewardedVideo();
    video.setSink(r.sink());
    video.load({}, "unit/r");
    settle();
    video.show();
    frames(1);
    back();
    EXPECT_TRUE(shown("HouseAdConfirm")) << "back asks first";
    // Two seconds is twice the length of the video. If it kept running behind the question, it
    // would have ended by now.
    seconds(2);
    EXPECT_TRUE(shown("HouseAdConfirm")) << "the video waits while the player decides";
    ASSERT_TRUE(tapObject(engine(), "HouseAdKeepWatching"));
    frames(1);
    // Less than 1 s of the video is left after the pause, so 1.1 s reaches its end whatever was
    // watched before.
    seconds(1.1);
    settle();
    ASSERT_TRUE(tapObject(engine(), "HouseAdClose"));
    frames(1);
    EXPECT_FALSE(net_->fullScreenShowing()) << "watched to the end: closes at once";
    settle();
    // The whole sequence is compared, so a second Rewarded, or one sent because of the question,
    // would fail here.
    EXPECT_EQ(r.kinds, (std::vector<AdEventKind>{AdEventKind::Loaded, AdEventKind::Opened, AdEventKind::Started,
                                                 AdEventKind::Rewarded, AdEventKind::Closed}));
}

TEST(HouseAdConfig, BadCreativesNameTheirField) {
    const struct {
        const char* json;
        const char* field;
    } cases[] = {{R"({"creatives": []})", "'creatives'"},
                 {R"({"creatives": [{"art": "boat"}]})", "'creatives[0].art'"},
                 {R"({"creatives": [{}, {"url": "ftp://x"}]})", "'creatives[1].url'"},
                 {R"({"creatives": [{"color": [1, 2, 0]}]})", "'creatives[0].color'"},
                 {R"({"autoCloseSeconds": -1})", "'autoCloseSeconds'"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            ads::parseHouseAdConfig(c.json, "ad_network.json");
            // This failure does not end the test, so the remaining cases still run, and the trace
            // above names the JSON that was accepted.
            ADD_FAILURE() << "accepted";
        } catch (const ads::AdConfigError& e) {
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
    }
    // Only two fields are given, which also shows that the others may be left out of a creative.
    ads::HouseAdConfig ok = ads::parseHouseAdConfig(R"({"creatives": [{"art": "level", "caption": "C"}]})", "f");
    ASSERT_EQ(ok.creatives.size(), 1u);
    EXPECT_EQ(ok.creatives[0].art, ads::HouseCreative::Art::Level);
    EXPECT_EQ(ok.creatives[0].caption, "C");
}

}  // namespace
}  // namespace rm::test
