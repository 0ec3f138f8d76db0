// Any bytes as a level file: a LevelFileError or a layout, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/level/level_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        rm::parseLevelLayout(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
    } catch (const rm::LevelFileError&) {
    }
    return 0;
}
