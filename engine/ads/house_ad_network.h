#pragma once
// The shipped ad network: house ads for our own games, drawn by the engine's UI. It behaves like
// a real network where the game can tell: loads take time, some fail (fill rate), and every event
// is reported on the network's own worker thread. Tuning comes from assets/config/ad_network.json.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/ad_network.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/system.h"

namespace rm {
class Engine;
}

namespace rm::ads {

/// A bad ad_network.json; the message names the file and the field.
class AdConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Behaviour of the house network.
struct HouseAdConfig {
    double loadLatencySeconds = 0.6;  ///< from load() to Loaded/FailedToLoad
    double fillRate = 0.9;            ///< 0..1: share of loads that succeed
    std::string failureMessage = "No fill";
    double fullScreenSeconds = 3.0;   ///< real time a full-screen ad stays up
    double rewardAmount = 1;
    std::string rewardType = "XP";
    unsigned seed = 0;                ///< fill decisions are reproducible
};

/// Any thread: parses ad_network.json text; `file` names the source in errors.
HouseAdConfig parseHouseAdConfig(const std::string& text, const std::string& file);
/// Main thread, start-up: reads the file; throws AdConfigError.
HouseAdConfig loadHouseAdConfig(const std::string& path);

class HouseAdNetwork final : public AdNetwork, public System {
public:
    /// `engine` may be null: then nothing is drawn (pure logic, for tests of the network alone).
    HouseAdNetwork(HouseAdConfig config, Engine* engine);
    ~HouseAdNetwork() override;

    /// Main thread, start-up: provides the network as the engine's AdNetwork service and hooks
    /// its frame work (drawing, closing full-screen ads) into the frame loop.
    static HouseAdNetwork& install(Engine& engine, HouseAdConfig config);

    void setPauseOnBackground(bool pause) override { pauseOnBackground_ = pause; }
    void initialize(const std::string& applicationId) override;
    std::unique_ptr<BannerView> createBanner(const std::string& adUnitId, AdSize size,
                                             AdPosition position, AdEventSink sink) override;
    std::unique_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId,
                                                       AdEventSink sink) override;
    RewardedVideo& rewardedVideo() override;
    void setPartnerConsent(int partner, bool value) override;

    /// Main thread, end of frame: draws visible banners, closes full-screen ads whose time is up.
    void endFrame(Engine& engine) override;

    /// Any thread (tests): blocks until every queued report has been delivered, waiting out
    /// their latency.
    void waitIdle();
    /// Main thread: the application id given to initialize, "" before.
    const std::string& applicationId() const { return applicationId_; }
    /// Main thread: the last request any ad was loaded with (tests check extras and devices).
    const AdRequest& lastRequest() const { return lastRequest_; }
    /// Main thread: consent given to each mediation partner.
    const std::vector<bool>& partnerConsent() const { return partnerConsent_; }
    /// Main thread: whether a full-screen ad is on screen.
    bool fullScreenShowing() const { return !showing_.empty(); }

    struct AdState;

private:
    friend class HouseBanner;
    friend class HouseInterstitial;
    friend class HouseRewarded;

    // Worker side: reports run on the worker thread once their delay has passed.
    void report(double delaySeconds, std::shared_ptr<AdState> state, AdEvent event);
    void scheduleLoad(std::shared_ptr<AdState> state, const AdRequest& request);
    void beginFullScreen(std::shared_ptr<AdState> state, bool rewarded);
    void workerLoop();

    struct Task {
        std::chrono::steady_clock::time_point due;
        std::shared_ptr<AdState> state;
        AdEvent event;
    };

    HouseAdConfig config_;
    Engine* engine_;
    std::mt19937 rng_;
    std::string applicationId_;
    bool pauseOnBackground_ = false;
    AdRequest lastRequest_;
    std::vector<bool> partnerConsent_{false, false, false};
    std::vector<std::weak_ptr<AdState>> banners_;
    struct Showing {
        std::shared_ptr<AdState> state;
        double endsAt;
        bool rewarded;
    };
    std::vector<Showing> showing_;
    std::unique_ptr<RewardedVideo> rewarded_;
    Ref<GameObject> root_{"HouseAds"};

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Task> tasks_;
    int running_ = 0;
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace rm::ads
