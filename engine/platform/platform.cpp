/*
 * Fixes the platform kind at compile time and forwards a quit to the engine.
 */
#include "engine/platform/platform.h"

#include "engine/core/engine.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace rm {

// Apple's header defines TARGET_OS_IPHONE as 0 on macOS, so its value is tested too.
PlatformKind platformKind() {
#if defined(__EMSCRIPTEN__)
    return PlatformKind::Web;
#elif defined(__ANDROID__) || (defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE)
    return PlatformKind::Handheld;
#else
    return PlatformKind::Desktop;
#endif
}

void quitApp(Engine& engine) { engine.quit(); }

}  // namespace rm
