// The house ad network behaves like a real one where the game can tell: every event arrives on
// the network's own worker thread, in the order a real network sends them.
#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

#include "engine/ads/house_ad_network.h"
#include "tests/support/engine_fixture.h"

namespace rm::test {
namespace {

using ads::AdEvent;
using ads::AdEventKind;

// Collects events with the thread that delivered them; the sink runs on the worker.
struct Recorder {
    std::mutex mutex;
    std::vector<AdEventKind> kinds;
    std::vector<std::string> messages;
    std::vector<std::thread::id> threads;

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
        return !threads.empty();
    }
};

class HouseAdNetworkTest : public EngineFixture {
protected:
    ads::HouseAdNetwork& install(double fillRate) {
        ads::HouseAdConfig config;
        config.loadLatencySeconds = 0;
        config.fillRate = fillRate;
        config.failureMessage = "No fill";
        config.fullScreenSeconds = 0.1;
        config.autoCloseSeconds = 0.01;
        return ads::HouseAdNetwork::install(engine(), config);
    }
    // The full-screen ad closes in the frame loop; its reports then go through the worker.
    void watchToTheEnd(ads::HouseAdNetwork& net) {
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

TEST_F(HouseAdNetworkTest, NoFillFailsWithTheConfiguredMessageAndADestroyedAdStaysSilent) {
    ads::HouseAdNetwork& net = install(0.0);
    Recorder failed, gone;
    auto i = net.createInterstitial("unit/i", failed.sink());
    i->load({});
    auto j = net.createInterstitial("unit/j", gone.sink());
    j->load({});
    j->destroy();
    net.waitIdle();
    EXPECT_EQ(failed.kinds, (std::vector<AdEventKind>{AdEventKind::FailedToLoad}));
    EXPECT_EQ(failed.messages, (std::vector<std::string>{"No fill"}));
    EXPECT_FALSE(i->isLoaded());
    EXPECT_TRUE(gone.kinds.empty());
}

}  // namespace
}  // namespace rm::test
