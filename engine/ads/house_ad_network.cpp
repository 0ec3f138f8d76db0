/*
 * Simulates an ad network: loads succeed or fail by a seeded draw, and events travel as timed
 * reports through one queue. The main thread posts a report with a due time; a worker thread, or
 * endFrame() and waitIdle() when there is no worker, takes it out and calls the ad's sink. Each
 * ad's AdState is shared by its handle and its queued reports, so a report can outlive the handle.
 * endFrame() also advances the single full-screen ad and lays out the banners. The queue is
 * guarded by mutex_, which is released before a sink runs.
 */
#include "engine/ads/house_ad_network.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>

#include "engine/ads/modal_hold.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_layout.h"

namespace rm::ads {

using Clock = std::chrono::steady_clock;

// State of one ad, shared by its handle on the main thread and by reports waiting in the queue.
// `loaded` and `destroyed` are atomic because delivery may touch them on the worker while the main
// thread reads or writes them. The plain fields have no such protection, so delivery code must
// stay away from them.
struct HouseAdNetwork::AdState {
    std::string unit;
    AdSize size;
    AdPosition position = AdPosition::Bottom;
    std::atomic<bool> loaded{false};
    std::atomic<bool> destroyed{false};
    bool wantVisible = false;               // main thread
    Ref<GameObject> view{"house ad view"};  // main thread
    Ref<GameObject> slot{"banner slot"};    // main thread; empty: at its screen position

    void setSink(AdEventSink s) {
        std::lock_guard<std::mutex> lock(sinkMutex);
        sink = std::move(s);
    }
    // The sink is copied under the lock but called outside it, so a sink may call setSink()
    // without deadlocking, and a slow one does not block the main thread there. A sink replaced
    // meanwhile can still receive the event already under way.
    void deliver(const AdEvent& e) {
        AdEventSink copy;
        {
            std::lock_guard<std::mutex> lock(sinkMutex);
            copy = sink;
        }
        if (copy) copy(e);
    }

private:
    std::mutex sinkMutex;
    AdEventSink sink;
};

// Handle that records the caller's wishes in the shared state; drawBanners() acts on them at the
// end of a frame. That makes show() valid before the load has finished: the banner appears once
// both flags are set. The network is held by reference and must outlive any call to load().
class HouseBanner final : public BannerView {
public:
    HouseBanner(HouseAdNetwork& net, std::shared_ptr<HouseAdNetwork::AdState> s)
        : net_(net), state_(std::move(s)) {}
    ~HouseBanner() override { state_->destroyed = true; }
    void load(const AdRequest& request) override { net_.scheduleLoad(state_, request); }
    void show() override { state_->wantVisible = true; }
    void hide() override { state_->wantVisible = false; }
    void placeIn(GameObject* slot) override { state_->slot = slot; }

private:
    HouseAdNetwork& net_;
    std::shared_ptr<HouseAdNetwork::AdState> state_;
};

class HouseInterstitial final : public InterstitialAd {
public:
    HouseInterstitial(HouseAdNetwork& net, std::shared_ptr<HouseAdNetwork::AdState> s)
        : net_(net), state_(std::move(s)) {}
    ~HouseInterstitial() override { state_->destroyed = true; }
    void load(const AdRequest& request) override { net_.scheduleLoad(state_, request); }
    bool isLoaded() const override { return state_->loaded && !state_->destroyed; }
    void show() override {
        // `loaded` is cleared only if the network accepts the ad. When another full-screen ad is
        // up the call is refused, and this one stays loaded for a later try.
        if (isLoaded() && net_.beginFullScreen(state_, false)) state_->loaded = false;
    }
    void destroy() override { state_->destroyed = true; }

private:
    HouseAdNetwork& net_;
    std::shared_ptr<HouseAdNetwork::AdState> state_;
};

class HouseRewarded final : public RewardedVideo {
public:
    explicit HouseRewarded(HouseAdNetwork& net)
        : net_(net), state_(std::make_shared<HouseAdNetwork::AdState>()) {}
    void setSink(AdEventSink sink) override { state_->setSink(std::move(sink)); }
    void load(const AdRequest& request, const std::string& adUnitId) override {
        // One state serves every rewarded load, so the latest unit replaces the previous one.
        state_->unit = adUnitId;
        net_.scheduleLoad(state_, request);
    }
    bool isLoaded() const override { return state_->loaded; }
    void show() override {
        if (isLoaded() && net_.beginFullScreen(state_, true)) state_->loaded = false;
    }

private:
    HouseAdNetwork& net_;
    std::shared_ptr<HouseAdNetwork::AdState> state_;
};

// ---- network ----------------------------------------------------------------------------------

HouseAdNetwork::HouseAdNetwork(HouseAdConfig config, Engine* engine, ReportDelivery delivery)
    : config_(std::move(config)), engine_(engine), rng_(config_.seed) {
    // nextCreative() takes a remainder by the list's size, so an empty list would divide by zero.
    if (config_.creatives.empty()) config_.creatives.emplace_back();
    rewarded_ = std::make_unique<HouseRewarded>(*this);
    if (delivery == ReportDelivery::WorkerThread) worker_ = std::thread([this] { workerLoop(); });
}

HouseAdNetwork::~HouseAdNetwork() {
    {
        // Setting the flag under the mutex keeps the worker from missing it between its check and
        // its wait. The worker tests stop_ before the queue, so reports still waiting are dropped,
        // not delivered.
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    if (engine_) engine_->removeSystem(this);
}

HouseAdNetwork& HouseAdNetwork::install(Engine& engine, HouseAdConfig config, ReportDelivery delivery) {
    auto& net = static_cast<HouseAdNetwork&>(engine.provide<AdNetwork>(
        std::make_unique<HouseAdNetwork>(std::move(config), &engine, delivery)));
    engine.addSystem(&net);
    ModalHold::of(engine);
    return net;
}

void HouseAdNetwork::initialize(const std::string& applicationId) { applicationId_ = applicationId; }

void HouseAdNetwork::setPartnerConsent(int partner, bool value) {
    if (partner >= 0 && partner < static_cast<int>(partnerConsent_.size()))
        partnerConsent_[static_cast<size_t>(partner)] = value;
}

std::unique_ptr<BannerView> HouseAdNetwork::createBanner(const std::string& adUnitId, AdSize size,
                                                         AdPosition position, AdEventSink sink) {
    auto state = std::make_shared<AdState>();
    state->unit = adUnitId;
    state->size = size;
    state->position = position;
    state->setSink(std::move(sink));
    // The list keeps weak references: dropping the handle lets drawBanners() remove the entry. Its
    // order is the creation order that stacking relies on.
    banners_.push_back(state);
    return std::make_unique<HouseBanner>(*this, state);
}

std::unique_ptr<InterstitialAd> HouseAdNetwork::createInterstitial(const std::string& adUnitId,
                                                                   AdEventSink sink) {
    auto state = std::make_shared<AdState>();
    state->unit = adUnitId;
    state->setSink(std::move(sink));
    return std::make_unique<HouseInterstitial>(*this, state);
}

RewardedVideo& HouseAdNetwork::rewardedVideo() { return *rewarded_; }

void HouseAdNetwork::scheduleLoad(std::shared_ptr<AdState> state, const AdRequest& request) {
    lastRequest_ = request;
    // A new load invalidates the previous ad at once, so a visible banner is hidden until the next
    // Loaded report is delivered.
    state->loaded = false;
    // The fill decision is drawn here, on the main thread, so a seed gives the same sequence.
    std::uniform_real_distribution<double> dist(0.0, 1.0);
    // Draws lie in [0, 1), so a rate of 0 never fills and a rate of 1 always does. At 0.9, a draw
    // of 0.42 loads and one of 0.95 fails.
    bool filled = dist(rng_) < config_.fillRate;
    AdEvent e;
    if (filled) {
        e.kind = AdEventKind::Loaded;
    } else {
        e.kind = AdEventKind::FailedToLoad;
        e.message = config_.failureMessage;
    }
    report(config_.loadLatencySeconds, std::move(state), e);
}

namespace {

// The buttons a player sees now, relative to the screen's centre in reference pixels.
std::vector<Rect> buttonsOnScreen(Engine& engine) {
    const float height = static_cast<float>(std::max(engine.screen().height, 1));
    // The reference screen is 1080 high and its width follows the aspect ratio: 1280x720 gives a
    // centre of 540 * 1280 / 720 = 960 across and 540 up. The lower limit of 1 on the height
    // avoids dividing by zero.
    const glm::vec2 centre{540.0f * static_cast<float>(engine.screen().width) / height, 540.0f};
    std::vector<Rect> out;
    for (const LayoutItem& item : layoutItems(engine))
        if (item.button) out.push_back(Rect{item.rect.min - centre, item.rect.size});
    return out;
}

}  // namespace

const HouseCreative& HouseAdNetwork::nextCreative() {
    // Banners and full-screen ads advance the same counter. With three creatives, the counter
    // values 0, 1, 2, 3 pick entries 0, 1, 2, 0.
    return config_.creatives[creativeTurn_++ % config_.creatives.size()];
}

GameObject& HouseAdNetwork::canvas(Engine& engine) {
    // Built on first need and kept across scene loads; if the object is ever gone, the next call
    // builds another.
    if (!root_) {
        World& world = engine.world();
        GameObject& o = world.createObject("HouseAds");
        o.addComponent<Canvas>().sortOrder = 1000;
        world.keepOnLoad(o);
        root_ = &o;
    }
    return root_.get();
}

bool HouseAdNetwork::beginFullScreen(std::shared_ptr<AdState> state, bool rewarded) {
    if (showing_) return false;
    ++opened_;
    Showing& s = showing_.emplace(Showing{});  // clang 14 refuses emplace() of a nested type with member initializers
    s.state = state;
    s.rewarded = rewarded;
    if (engine_) {
        // The view calls back into this object for the close control, for confirming the close and
        // for resuming the video. Without an engine no view exists, but the events are still
        // reported.
        s.view = buildFullScreenView(engine_->world(), canvas(*engine_), state->unit, nextCreative(), rewarded,
                                     {[this] { closeTapped(); },
                                      [this] { closeFullScreen(); },
                                      [this] {
                                          if (showing_) showing_->confirming = false;
                                      }},
                                     buttonsOnScreen(*engine_), painter_);
        if (pauseOnBackground_) {
            ModalHold::of(*engine_).acquire();
            // Remembers that this showing took the hold, so closing releases it exactly once even
            // if pauseOnBackground_ has changed since.
            s.held = true;
        }
    }
    // Even with no delay the events go through the queue, so the sink is not called from inside
    // show(). Posting order keeps Opened ahead of Started when their due times are equal.
    report(0, state, {AdEventKind::Opened, "", 0, ""});
    if (rewarded) report(0, state, {AdEventKind::Started, "", 0, ""});
    return true;
}

// The close control: an interstitial closes once its countdown is over; a video that has not
// paid its reward asks first.
void HouseAdNetwork::closeTapped() {
    if (!showing_) return;
    Showing& s = *showing_;
    // With a length of 3 s and 2 s watched, a tap on an interstitial does nothing, while on a
    // video it raises the question. Once the reward is paid the time is also up, so a video then
    // closes directly.
    bool done = s.watched >= config_.fullScreenSeconds;
    if (s.rewarded && !s.rewardPaid)
        s.confirming = true;
    else if (done)
        closeFullScreen();
}

void HouseAdNetwork::closeFullScreen() {
    if (!showing_) return;
    // The showing is moved out and the member reset first, because the view and the hold are still
    // needed below while the network already counts as free for another ad.
    Showing s = std::move(*showing_);
    showing_.reset();
    report(0, s.state, {AdEventKind::Closed, "", 0, ""});
    if (engine_) {
        if (s.view.root) engine_->world().destroy(s.view.root.get());
        if (s.held) ModalHold::of(*engine_).release();
    }
}

void HouseAdNetwork::runFullScreen(Engine& engine) {
    if (!showing_) return;
    Showing& s = *showing_;
    double dt = engine.time().unscaledDeltaTime;
    // Unscaled time keeps the countdown going when game time is slowed or stopped. It halts while
    // the player is being asked, so a video earns nothing behind the question.
    if (!s.confirming) s.watched += dt;
    bool done = s.watched >= config_.fullScreenSeconds;
    if (s.rewarded && done && !s.rewardPaid) {
        // The flag limits the reward to one report per showing. The question normally freezes the
        // time before it is due, but with a length of 0 a tap before the first frame can raise it;
        // paying then clears it.
        s.rewardPaid = true;
        s.confirming = false;
        report(0, s.state, {AdEventKind::Rewarded, "", config_.rewardAmount, config_.rewardType});
    }
    // Back cancels an open question; otherwise it acts as the close control, so it cannot skip an
    // interstitial's countdown.
    if (ModalHold::of(engine).backPressed()) {
        if (s.confirming)
            s.confirming = false;
        else
            closeTapped();
        // closeTapped() may have reset showing_, which leaves `s` dangling.
        if (!showing_) return;
    }
    if (done && config_.autoCloseSeconds > 0) {
        // Counts from the frame in which the time is up: 3 s of running plus an autoCloseSeconds
        // of 2 closes the ad after about 5 s.
        s.closableFor += dt;
        if (s.closableFor >= config_.autoCloseSeconds) {
            closeFullScreen();
            return;
        }
    }

    // Rounding up keeps the number at 1 or more until the time is up: 3 - 0.5 shows 3, and 3 - 2.1
    // shows 1.
    int left = static_cast<int>(std::ceil(config_.fullScreenSeconds - s.watched));
    std::string status;
    if (s.rewarded)
        status = s.rewardPaid ? "Reward earned" : "Reward in " + std::to_string(left) + " s";
    else if (!done)
        status = "Close in " + std::to_string(left);
    if (s.view.status) s.view.status.get().setText(status);
    // A video offers its close control from the start, since closing early goes through the
    // question; an interstitial offers it only after the countdown.
    if (s.view.close) s.view.close.get().setActive(s.rewarded || done);
    if (s.view.callToAction) s.view.callToAction.get().interactable = s.watched >= kCallToActionDelaySeconds;
    if (s.view.confirm) s.view.confirm.get().setActive(s.confirming);
}

void HouseAdNetwork::report(double delaySeconds, std::shared_ptr<AdState> state, AdEvent event) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(delaySeconds));
        tasks_.push_back({due, std::move(state), std::move(event)});
    }
    // A sleeping worker must look again, since the new report may be due before the one it waits
    // for, such as a Closed with no delay behind a load due in 0.6 s.
    wake_.notify_all();
}

// The caller must hold mutex_ and have checked that the queue is not empty, because the result is
// dereferenced at once.
std::deque<HouseAdNetwork::Task>::iterator HouseAdNetwork::earliestTask() {
    // Earliest due first; equal times keep posting order.
    auto next = tasks_.begin();
    for (auto it = tasks_.begin(); it != tasks_.end(); ++it)
        if (it->due < next->due) next = it;
    return next;
}

std::optional<HouseAdNetwork::Task> HouseAdNetwork::takeDueTask(Clock::time_point now) {
    if (tasks_.empty()) return std::nullopt;
    auto next = earliestTask();
    if (now < next->due) return std::nullopt;
    Task task = std::move(*next);
    tasks_.erase(next);
    return task;
}

void HouseAdNetwork::deliver(Task& task) {
    // Checked at delivery, so reports queued before destroy() are dropped.
    if (task.state->destroyed) return;
    // Set before the sink runs, so code reacting to Loaded already finds isLoaded() true.
    if (task.event.kind == AdEventKind::Loaded) task.state->loaded = true;
    task.state->deliver(task.event);
}

void HouseAdNetwork::workerLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        if (stop_) return;
        if (tasks_.empty()) {
            // waitIdle() sleeps on this. No delivery is running at this point, since the worker
            // itself is the one that makes them.
            idle_.notify_all();
            wake_.wait(lock);
            continue;
        }
        std::optional<Task> task = takeDueTask(Clock::now());
        if (!task) {
            wake_.wait_until(lock, earliestTask()->due);
            continue;
        }
        // The lock is released during delivery so that a sink can post reports. The count covers
        // that gap: the queue may be empty while the last sink is still running, and waitIdle()
        // must not return then.
        ++running_;
        lock.unlock();
        deliver(*task);
        lock.lock();
        --running_;
    }
}

// Takes the lock anew for each report and delivers without it. A report that a sink posts with no
// delay can therefore go out in the same call. Returns whether anything was taken from the queue.
bool HouseAdNetwork::deliverDueReports() {
    bool any = false;
    for (;;) {
        std::optional<Task> task;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            task = takeDueTask(Clock::now());
        }
        if (!task) return any;
        deliver(*task);
        any = true;
    }
}

void HouseAdNetwork::waitIdle() {
    if (!worker_.joinable()) {
        // No worker: wait out each latency here, delivering in due order.
        for (;;) {
            if (deliverDueReports()) continue;
            std::unique_lock<std::mutex> lock(mutex_);
            if (tasks_.empty()) return;
            // The time is copied before unlocking, because an iterator into the queue may be
            // invalid once others can change it.
            auto due = earliestTask()->due;
            lock.unlock();
            std::this_thread::sleep_until(due);
        }
    }
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return (tasks_.empty() && running_ == 0) || stop_; });
}

void HouseAdNetwork::endFrame(Engine& engine) {
    // Delivering first lets a banner whose Loaded report is due appear in this same frame. Without
    // a worker, reports posted by the full-screen step below wait for the next delivery pass.
    if (!worker_.joinable()) deliverDueReports();
    runFullScreen(engine);
    drawBanners(engine);
}

// A banner in a slot of the app's layout sits where the layout keeps it clear of controls and
// labels; the others share screen positions by stacking away from their edge, in creation order,
// so two are never drawn over each other.
void HouseAdNetwork::drawBanners(Engine& engine) {
    // Starts empty every frame, so hiding a banner closes the gap it left. Two visible banners of
    // height 50 at Bottom get offsets of 0 and 50 * kUnitsToReference.
    std::map<AdPosition, float> stacked;
    for (auto it = banners_.begin(); it != banners_.end();) {
        auto state = it->lock();
        if (!state || state->destroyed) {
            it = banners_.erase(it);
            continue;
        }
        bool visible = state->wantVisible && state->loaded;
        // The view is built when the banner first becomes visible and then kept, so hiding and
        // showing it does not use up another creative.
        if (visible && !state->view)
            state->view = &buildBannerView(engine.world(), canvas(engine), state->unit, state->size, nextCreative());
        if (state->view) {
            GameObject& view = state->view.get();
            GameObject* slot = state->slot.tryGet();
            if (visible && slot) {
                // The fit decides visibility too: a false result hides the banner for this frame.
                // A banner in a slot adds nothing to the stacking offset.
                visible = fitBannerInSlot(view, *slot, state->size);
            } else if (visible) {
                // A banner that was in a slot returns to the ad canvas before it is given a screen
                // position.
                if (view.transform().parent() != &canvas(engine).transform())
                    view.transform().setParent(&canvas(engine).transform(), false);
                float& offset = stacked[state->position];
                placeBanner(view, state->position, state->size, offset);
                offset += state->size.height * kUnitsToReference;
            }
            if (view.activeSelf() != visible) view.setActive(visible);
        }
        ++it;
    }
}

}  // namespace rm::ads
