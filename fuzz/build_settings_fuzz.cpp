// Any bytes as build settings: settings or a BuildSettingsError naming the field, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/ads/build_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        rm::parseBuildSettings(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
    } catch (const rm::BuildSettingsError&) {
    }
    return 0;
}
