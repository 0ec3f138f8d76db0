// Any bytes as a UI script: a ScriptError naming a line, or commands, never a crash.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/script/ui_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        rm::parseUiScript(in);
    } catch (const rm::ScriptError&) {
    }
    return 0;
}
