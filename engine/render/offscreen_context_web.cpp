// In the browser the only GL context is the page's canvas: there is no windowless one.
#include "engine/render/offscreen_context.h"

namespace rm {

bool OffscreenContext::makeCurrent(std::string* error) {
    if (error) *error = "no windowless GL ES 3 context in the browser";
    return false;
}

const char* OffscreenContext::kind() { return ""; }

}  // namespace rm
