#include "engine/ads/house_ad_network.h"

#include <atomic>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace rm::ads {

using Clock = std::chrono::steady_clock;

struct HouseAdNetwork::AdState {
    std::string unit;
    AdSize size;
    AdPosition position = AdPosition::Bottom;
    std::atomic<bool> loaded{false};
    std::atomic<bool> destroyed{false};
    bool wantVisible = false;          // main thread
    Ref<GameObject> view{"house ad view"};  // main thread

    void setSink(AdEventSink s) {
        std::lock_guard<std::mutex> lock(sinkMutex);
        sink = std::move(s);
    }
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

namespace {

glm::vec2 anchorOf(AdPosition p) {
    switch (p) {
        case AdPosition::Top: return {0.5f, 0};
        case AdPosition::Bottom: return {0.5f, 1};
        case AdPosition::TopLeft: return {0, 0};
        case AdPosition::TopRight: return {1, 0};
        case AdPosition::BottomLeft: return {0, 1};
        case AdPosition::BottomRight: return {1, 1};
        case AdPosition::Center: return {0.5f, 0.5f};
    }
    return {0.5f, 1};
}

// Ad size units are roughly points on a phone; the HUD reference is 1080 high.
constexpr float kUnitsToReference = 2.0f;

}  // namespace

class HouseBanner final : public BannerView {
public:
    HouseBanner(HouseAdNetwork& net, std::shared_ptr<HouseAdNetwork::AdState> s)
        : net_(net), state_(std::move(s)) {}
    ~HouseBanner() override { state_->destroyed = true; }
    void load(const AdRequest& request) override { net_.scheduleLoad(state_, request); }
    void show() override { state_->wantVisible = true; }
    void hide() override { state_->wantVisible = false; }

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
        if (!isLoaded()) return;
        state_->loaded = false;
        net_.beginFullScreen(state_, false);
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
        state_->unit = adUnitId;
        net_.scheduleLoad(state_, request);
    }
    bool isLoaded() const override { return state_->loaded; }
    void show() override {
        if (!isLoaded()) return;
        state_->loaded = false;
        net_.beginFullScreen(state_, true);
    }

private:
    HouseAdNetwork& net_;
    std::shared_ptr<HouseAdNetwork::AdState> state_;
};

// ---- config -----------------------------------------------------------------------------------

HouseAdConfig parseHouseAdConfig(const std::string& text, const std::string& file) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw AdConfigError(file + ": not valid JSON: " + e.what());
    }
    if (!j.is_object()) throw AdConfigError(file + ": expected a JSON object");
    HouseAdConfig c;
    auto number = [&](const char* key, double lo, double hi, double& out) {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (!it->is_number()) throw AdConfigError(file + ": field '" + key + "': expected a number");
        double v = it->get<double>();
        if (!(v >= lo && v <= hi))
            throw AdConfigError(file + ": field '" + key + "': out of range [" +
                                std::to_string(lo) + ", " + std::to_string(hi) + "]");
        out = v;
    };
    auto text_ = [&](const char* key, std::string& out) {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (!it->is_string()) throw AdConfigError(file + ": field '" + key + "': expected a string");
        out = it->get<std::string>();
    };
    number("loadLatencySeconds", 0, 60, c.loadLatencySeconds);
    number("fillRate", 0, 1, c.fillRate);
    number("fullScreenSeconds", 0, 600, c.fullScreenSeconds);
    number("rewardAmount", 0, 1e9, c.rewardAmount);
    double seed = 0;
    number("seed", 0, 4294967295.0, seed);
    c.seed = static_cast<unsigned>(seed);
    text_("failureMessage", c.failureMessage);
    text_("rewardType", c.rewardType);
    return c;
}

HouseAdConfig loadHouseAdConfig(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw AdConfigError(path + ": cannot be read");
    std::stringstream s;
    s << in.rdbuf();
    return parseHouseAdConfig(s.str(), path);
}

// ---- network ----------------------------------------------------------------------------------

HouseAdNetwork::HouseAdNetwork(HouseAdConfig config, Engine* engine)
    : config_(std::move(config)), engine_(engine), rng_(config_.seed) {
    rewarded_ = std::make_unique<HouseRewarded>(*this);
    worker_ = std::thread([this] { workerLoop(); });
}

HouseAdNetwork::~HouseAdNetwork() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
    if (engine_) engine_->removeSystem(this);
}

HouseAdNetwork& HouseAdNetwork::install(Engine& engine, HouseAdConfig config) {
    auto& net = static_cast<HouseAdNetwork&>(engine.provide<AdNetwork>(
        std::make_unique<HouseAdNetwork>(std::move(config), &engine)));
    engine.addSystem(&net);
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
    state->loaded = false;
    // The fill decision is drawn here, on the main thread, so a seed gives the same sequence.
    std::uniform_real_distribution<double> dist(0.0, 1.0);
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

void HouseAdNetwork::beginFullScreen(std::shared_ptr<AdState> state, bool rewarded) {
    double now = engine_ ? engine_->time().realtime : 0;
    showing_.push_back({state, now + config_.fullScreenSeconds, rewarded});
    report(0, state, {AdEventKind::Opened, "", 0, ""});
    if (rewarded) report(0, state, {AdEventKind::Started, "", 0, ""});
}

void HouseAdNetwork::report(double delaySeconds, std::shared_ptr<AdState> state, AdEvent event) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(delaySeconds));
        tasks_.push_back({due, std::move(state), std::move(event)});
    }
    wake_.notify_all();
}

void HouseAdNetwork::workerLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        if (stop_) return;
        if (tasks_.empty()) {
            idle_.notify_all();
            wake_.wait(lock);
            continue;
        }
        // Earliest due first; equal times keep posting order.
        auto next = tasks_.begin();
        for (auto it = tasks_.begin(); it != tasks_.end(); ++it)
            if (it->due < next->due) next = it;
        if (Clock::now() < next->due) {
            wake_.wait_until(lock, next->due);
            continue;
        }
        Task task = std::move(*next);
        tasks_.erase(next);
        ++running_;
        lock.unlock();
        if (!task.state->destroyed) {
            if (task.event.kind == AdEventKind::Loaded) task.state->loaded = true;
            task.state->deliver(task.event);
        }
        lock.lock();
        --running_;
    }
}

void HouseAdNetwork::waitIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return (tasks_.empty() && running_ == 0) || stop_; });
}

void HouseAdNetwork::endFrame(Engine& engine) {
    double now = engine.time().realtime;
    for (auto it = showing_.begin(); it != showing_.end();) {
        if (now >= it->endsAt) {
            if (it->rewarded)
                report(0, it->state, {AdEventKind::Rewarded, "", config_.rewardAmount, config_.rewardType});
            report(0, it->state, {AdEventKind::Closed, "", 0, ""});
            if (it->state->view) engine.world().destroy(it->state->view.get());
            it = showing_.erase(it);
        } else {
            ++it;
        }
    }

    // Drawing: one kept canvas above the game's HUDs, one object per banner and full-screen ad.
    World& world = engine.world();
    static const glm::vec4 kColors[] = {
        {0.95f, 0.55f, 0.1f, 1}, {0.2f, 0.6f, 0.95f, 1}, {0.35f, 0.8f, 0.3f, 1}};
    auto canvas = [&]() -> GameObject& {
        if (!root_) {
            GameObject& o = world.createObject("HouseAds");
            o.addComponent<Canvas>().sortOrder = 1000;
            world.keepOnLoad(o);
            root_ = &o;
        }
        return root_.get();
    };
    for (auto it = banners_.begin(); it != banners_.end();) {
        auto state = it->lock();
        if (!state || state->destroyed) {
            it = banners_.erase(it);
            continue;
        }
        bool visible = state->wantVisible && state->loaded;
        if (visible && !state->view) {
            GameObject& o = world.createObject("HouseBanner " + state->unit, &canvas());
            glm::vec2 a = anchorOf(state->position);
            o.addComponent<RectTransform>().setRect(
                a, a, {0, 0},
                {state->size.width * kUnitsToReference, state->size.height * kUnitsToReference});
            o.addComponent<Image>().color = kColors[state->unit.size() % 3];
            state->view = &o;
        }
        if (state->view && state->view.get().activeSelf() != visible)
            state->view.get().setActive(visible);
        ++it;
    }
    for (auto& s : showing_) {
        if (s.state->view) continue;
        GameObject& o = world.createObject("HouseFullScreen " + s.state->unit, &canvas());
        o.addComponent<RectTransform>().setStretch(0);
        o.addComponent<Image>().color = s.rewarded ? kColors[2] : kColors[1];
        s.state->view = &o;
    }
}

}  // namespace rm::ads
