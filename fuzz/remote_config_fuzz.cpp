// Any bytes as a remote-configuration answer: its parameters or a reason it is refused, never a crash.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/remote/remote_config_client.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        rm::remote::parseRemoteValues(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
