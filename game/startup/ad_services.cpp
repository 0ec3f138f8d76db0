/*
 * Sets up the ad network and the remote configuration client at start-up. The build settings are
 * installed first because the client's address and timeouts come from them. With no address
 * configured, the client reads the bundled defaults file.
 */
#include "game/startup/ad_services.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/ads/house_ad_network.h"
#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/remote/remote_config_client.h"
#include "game/ads/build_settings.h"
#include "game/ads/house_ad_art.h"
#include "game/level/progress_keys.h"

namespace rm {

namespace {
// When a server's throttling ends, in seconds since the epoch: it outlives a restart.
constexpr const char* kRemoteThrottleUntil = "RemoteThrottleUntil";
}  // namespace

void installAdServices(Engine& engine) {
    installBuildSettings();
    // If loading throws, this default-built config is what gets installed.
    ads::HouseAdConfig adConfig;
    try {
        adConfig = ads::loadHouseAdConfig(assetPath("config/ad_network.json"));
    } catch (const ads::AdConfigError& e) {
        logError(std::string("ad network settings: ") + e.what() + "; using defaults");
    }
    ads::HouseAdNetwork::install(engine, adConfig).setArtPainter(paintHouseAdArt);

    const BuildSettings& build = buildSettings();
    remote::ClientOptions options;
    options.url = build.remoteConfigUrl.empty()
                      ? "file://" + assetPath("config/remote_defaults.json")
                      : build.remoteConfigUrl;
    options.connectTimeoutSeconds = build.connectTimeoutSeconds;
    options.totalTimeoutSeconds = build.totalTimeoutSeconds;
    // The cast comes before the multiplication, since present-day epoch seconds times 1000
    // overflow 32 bits.
    options.throttledUntilMs = static_cast<int64_t>(getKey(engine, kRemoteThrottleUntil)) * 1000;
    options.saveThrottledUntil = [&engine](int64_t ms) {
        // Adding 1 keeps the saved end from falling before the real one: 1500 ms is stored as 2 s.
        // The cap keeps the value within an int.
        int64_t seconds = std::min<int64_t>(ms / 1000 + 1, std::numeric_limits<int32_t>::max());
        setKey(engine, kRemoteThrottleUntil, static_cast<int>(seconds));
    };
    remote::RemoteConfigClient::install(engine, options);
}

}  // namespace rm
