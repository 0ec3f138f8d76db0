#pragma once
// The shipped ad network: house ads for our own games, drawn by the engine's UI. It behaves like
// a real network where the game can tell: loads take time, some fail (fill rate), and every event
// is reported on the network's own worker thread (where the build has threads; else on the main
// thread at the end of a frame). Tuning comes from assets/config/ad_network.json.
//
// A full-screen ad is modal: one at a time, it takes every touch, and with pause-on-background set
// it holds the game (ModalHold: no game time, no sound, no keys) until it closes. An interstitial
// offers its close control after a countdown; a rewarded video pays its reward once, when watched
// to the end, and closing it earlier asks "Close and lose the reward?". Back acts as the close
// control.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/ad_network.h"
#include "engine/ads/house_ad_config.h"
#include "engine/ads/house_ad_views.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/system.h"
#include "engine/platform/threads.h"

namespace rm {
class Engine;
}

namespace rm::ads {

/// Where the network's reports run: on its worker thread, or on the main thread at the end of
/// the first frame after they are due (a build without threads).
enum class ReportDelivery { WorkerThread, FrameEnd };

class HouseAdNetwork final : public AdNetwork, public System {
public:
    /// `engine` may be null: then nothing is drawn (pure logic, for tests of the network alone).
    HouseAdNetwork(HouseAdConfig config, Engine* engine,
                   ReportDelivery delivery = kWorkerThreads ? ReportDelivery::WorkerThread : ReportDelivery::FrameEnd);
    ~HouseAdNetwork() override;

    /// Main thread, start-up: provides the network as the engine's AdNetwork service and hooks
    /// its frame work (drawing, running full-screen ads) into the frame loop.
    static HouseAdNetwork& install(Engine& engine, HouseAdConfig config,
                                   ReportDelivery delivery = kWorkerThreads ? ReportDelivery::WorkerThread
                                                                            : ReportDelivery::FrameEnd);

    void setPauseOnBackground(bool pause) override { pauseOnBackground_ = pause; }
    /// Main thread, start-up: who draws the creatives' pictures (the app, from its own models).
    void setArtPainter(ArtPainter painter) { painter_ = std::move(painter); }
    void initialize(const std::string& applicationId) override;
    std::unique_ptr<BannerView> createBanner(const std::string& adUnitId, AdSize size,
                                             AdPosition position, AdEventSink sink) override;
    std::unique_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId,
                                                       AdEventSink sink) override;
    RewardedVideo& rewardedVideo() override;
    void setPartnerConsent(int partner, bool value) override;

    /// Main thread, end of frame: delivers the reports that are due (FrameEnd delivery), runs the
    /// full-screen ad (countdown, reward, back key, closing) and draws the visible banners.
    void endFrame(Engine& engine) override;

    /// Any thread (tests; the main thread with FrameEnd delivery): blocks until every queued
    /// report has been delivered, waiting out their latency.
    void waitIdle();
    /// Main thread: the application id given to initialize, "" before.
    const std::string& applicationId() const { return applicationId_; }
    /// Main thread: the last request any ad was loaded with (tests check extras and devices).
    const AdRequest& lastRequest() const { return lastRequest_; }
    /// Main thread: consent given to each mediation partner.
    const std::vector<bool>& partnerConsent() const { return partnerConsent_; }
    /// Main thread: whether a full-screen ad is on screen.
    bool fullScreenShowing() const { return showing_.has_value(); }
    /// Main thread: full-screen ads opened since start (tests count them).
    int fullScreensOpened() const { return opened_; }

    struct AdState;

private:
    friend class HouseBanner;
    friend class HouseInterstitial;
    friend class HouseRewarded;

    // Worker side: reports run on the worker thread once their delay has passed.
    void report(double delaySeconds, std::shared_ptr<AdState> state, AdEvent event);
    void scheduleLoad(std::shared_ptr<AdState> state, const AdRequest& request);
    /// False (and nothing happens) while another full-screen ad is up.
    bool beginFullScreen(std::shared_ptr<AdState> state, bool rewarded);
    void runFullScreen(Engine& engine);
    void closeTapped();
    void closeFullScreen();
    void drawBanners(Engine& engine);
    GameObject& canvas(Engine& engine);
    const HouseCreative& nextCreative();
    void workerLoop();
    /// Delivers the reports due by now on the calling thread; false when none was due.
    bool deliverDueReports();

    struct Task;
    /// With mutex_ held and tasks_ not empty: the task due first.
    std::deque<Task>::iterator earliestTask();
    /// With mutex_ held: takes the earliest task due by `now`, if any.
    std::optional<Task> takeDueTask(std::chrono::steady_clock::time_point now);
    void deliver(Task& task);

    struct Task {
        std::chrono::steady_clock::time_point due;
        std::shared_ptr<AdState> state;
        AdEvent event;
    };
    struct Showing {
        std::shared_ptr<AdState> state;
        bool rewarded = false;
        double watched = 0;        // real seconds run; stands still while a close is confirmed
        double closableFor = 0;    // real seconds since it could close
        bool rewardPaid = false;
        bool confirming = false;
        bool held = false;         // holds the game (pause-on-background)
        FullScreenView view;
    };

    HouseAdConfig config_;
    Engine* engine_;
    std::mt19937 rng_;
    std::string applicationId_;
    bool pauseOnBackground_ = false;
    AdRequest lastRequest_;
    std::vector<bool> partnerConsent_{false, false, false};
    std::vector<std::weak_ptr<AdState>> banners_;
    std::optional<Showing> showing_;
    ArtPainter painter_;
    int opened_ = 0;
    size_t creativeTurn_ = 0;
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
