#include "game/startup/ad_services.h"

#include "engine/ads/house_ad_network.h"
#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/remote/remote_config_client.h"
#include "game/ads/build_settings.h"

namespace rm {

void installAdServices(Engine& engine) {
    installBuildSettings();
    ads::HouseAdConfig adConfig;
    try {
        adConfig = ads::loadHouseAdConfig(assetPath("config/ad_network.json"));
    } catch (const ads::AdConfigError& e) {
        logError(std::string("ad network settings: ") + e.what() + "; using defaults");
    }
    ads::HouseAdNetwork::install(engine, adConfig);

    const BuildSettings& build = buildSettings();
    remote::ClientOptions options;
    options.url = build.remoteConfigUrl.empty()
                      ? "file://" + assetPath("config/remote_defaults.json")
                      : build.remoteConfigUrl;
    options.connectTimeoutSeconds = build.connectTimeoutSeconds;
    options.totalTimeoutSeconds = build.totalTimeoutSeconds;
    remote::RemoteConfigClient::install(engine, options);
}

}  // namespace rm
