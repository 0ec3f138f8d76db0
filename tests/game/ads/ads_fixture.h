#pragma once
// The ad facade on the real house network (no latency, every load filled, full-screen ads that
// close by themselves after 0.1 s, no frequency cap), the shipped build settings, and a log that remembers each line's thread.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/ads/house_ad_network.h"
#include "engine/core/assets.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "game/ads/ads_plugin.h"
#include "game/ads/build_settings.h"
#include "game/ads/interstitial_cap.h"
#include "game/ads/mediation_settings.h"
#include "game/scenes/ui_builder.h"
#include "tests/support/game_fixture.h"

namespace rm::test {

// Log lines with the thread that wrote them: the facade's handlers are game code.
class ThreadLog : public LogSink {
public:
    void write(const LogRecord& r) override { lines_.push_back({r.text, std::this_thread::get_id()}); }
    /// Threads that wrote exactly this line, in order (the log's lock guards the writes).
    std::vector<std::thread::id> threadsOf(const std::string& text) const {
        std::vector<std::thread::id> out;
        for (auto& [t, id] : lines_)
            if (t == text) out.push_back(id);
        return out;
    }

private:
    std::vector<std::pair<std::string, std::thread::id>> lines_;
};

class AdsPluginTest : public GameFixture {
protected:
    AdsPluginTest() {
        ads::HouseAdConfig config;
        config.loadLatencySeconds = 0;
        config.fillRate = 1;
        config.fullScreenSeconds = 0.1;
        config.autoCloseSeconds = 0.01;
        net_ = &ads::HouseAdNetwork::install(engine(), config);
        applyBuildSettings(loadBuildSettings(assetPath("config/build.json")));
        InterstitialCap::rules = {0, false, false};  // the cap has tests of its own
        loadScene("Ads", [this](Engine& e) {
            World& w = e.world();
            GameObject& root = w.createObject("AdsPlugin");
            plugin_ = &root.addComponent<AdsPlugin>();
            GameObject& canvas = uiCanvas(w, "LoaderCanvas", 900);
            canvas.transform().setParent(&root.transform(), false);
            loader_ = &uiImage(w, canvas, "Loader", {ui::Center, ui::Center, {0, 0}, {100, 100}},
                               {0, 0, 0, 1});
            loader_->setEnabled(false);
            w.createObject("LoaderText", &loader_->gameObject()).setActive(false);
            plugin_->Loader = &loader_->gameObject();
        });
        frames(1);
        plugin_->initiliazePlugin(true);
        plugin_->onCompleteRewardedVideo.subscribe(
            [this] { rewards_.push_back(std::this_thread::get_id()); });
        Log::instance().addSink(&threadLog_);
    }
    ~AdsPluginTest() override {
        Log::instance().removeSink(&threadLog_);
        AdsPlugin::resetStatics();
        applyBuildSettings(BuildSettings{});
        MediationSettings::reset();
    }

    // Lets the worker deliver and the facade's frame step take the reports over, twice, since a
    // report handled in a frame can cause another (a closed ad is followed by a new request).
    void settle() {
        for (int n = 0; n < 3; ++n) {
            net_->waitIdle();
            frames(1);
        }
    }
    void watchRewardedVideo() {
        plugin_->requestRewardedVideo(MediationSettings::rewardedAdUnitId);
        settle();
        plugin_->showRewardedVideo();
        seconds(0.2);
        settle();
    }

    ads::HouseAdNetwork* net_ = nullptr;
    AdsPlugin* plugin_ = nullptr;
    Image* loader_ = nullptr;
    ThreadLog threadLog_;
    std::vector<std::thread::id> rewards_;
};

}  // namespace rm::test
