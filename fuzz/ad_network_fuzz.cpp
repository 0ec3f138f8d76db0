// Any bytes as the ad network's settings: a configuration or an AdConfigError, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/ads/house_ad_network.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        rm::ads::parseHouseAdConfig(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
    } catch (const rm::ads::AdConfigError&) {
    }
    return 0;
}
