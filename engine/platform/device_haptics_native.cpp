#include "engine/platform/device_haptics.h"

#include <SDL.h>

#include <cmath>
#include <memory>

#include "engine/core/engine.h"
#include "engine/input/haptics.h"

namespace rm {

namespace {

// Rumbles every open game controller: controllers are found through SDL rather than held here,
// so one unplugged between two rumbles is simply no longer there.
class ControllerHaptics : public Haptics {
protected:
    void start(float strength, double seconds) override {
        auto motor = static_cast<Uint16>(std::lround(strength * 0xFFFF));
        auto ms = static_cast<Uint32>(std::lround(seconds * 1000));
        rumbleAll(motor, ms);
    }
    void stop() override { rumbleAll(0, 0); }

private:
    static void rumbleAll(Uint16 motor, Uint32 ms) {
        if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i)))
                SDL_GameControllerRumble(pad, motor, motor, ms);  // a pad without motors refuses: fine
    }
};

}  // namespace

Haptics& installDeviceHaptics(Engine& engine) { return engine.provide<Haptics>(std::make_unique<ControllerHaptics>()); }

}  // namespace rm
