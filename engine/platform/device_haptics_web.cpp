#include "engine/platform/device_haptics.h"

#include <emscripten.h>

#include <cmath>
#include <memory>

#include "engine/core/engine.h"
#include "engine/input/haptics.h"

namespace rm {

namespace {

// The page's vibration (phones). Desktop browsers, iOS and pages in some frames have none or
// refuse it; the call then does nothing.
class PageVibration : public Haptics {
protected:
    void start(float, double seconds) override { vibrate(static_cast<int>(std::lround(seconds * 1000))); }
    void stop() override { vibrate(0); }

private:
    static void vibrate(int ms) {
        EM_ASM({
            try {
                if (typeof navigator !== 'undefined' && navigator.vibrate) navigator.vibrate($0);
            } catch (e) {
            }
        }, ms);
    }
};

}  // namespace

Haptics& installDeviceHaptics(Engine& engine) { return engine.provide<Haptics>(std::make_unique<PageVibration>()); }

}  // namespace rm
