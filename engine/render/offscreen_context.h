#pragma once
// A GL ES 3 context without a window, for headless screenshots, tests and benchmarks: EGL
// surfaceless on Mesa first, else a hidden window of SDL's offscreen video driver.
#include <string>

namespace rm {

/// The process's one windowless context, created on first use and kept until exit.
class OffscreenContext {
public:
    /// Makes the offscreen context current on the calling (main) thread, creating it the first
    /// time. Returns false and sets `error` (if given) when no windowless GL can be had; the
    /// answer is remembered, so later calls fail fast.
    static bool makeCurrent(std::string* error = nullptr);
    /// "egl-surfaceless" or "sdl-offscreen" once made, else empty.
    static const char* kind();
};

}  // namespace rm
