// The desktop's haptics on SDL's virtual game controllers: every controller the input bridge
// opened rumbles at the asked strength, one plugged in but not opened does not, and disabling
// stops them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/input/haptics.h"
#include "engine/platform/device_haptics.h"
#include "engine/platform/sdl_input_bridge.h"
#include "tests/support/engine_fixture.h"

namespace rm::test {
namespace {

struct Motors {
    std::vector<std::pair<Uint16, Uint16>> calls;  ///< low and high frequency motor, per call
};

int SDLCALL recordRumble(void* userdata, Uint16 low, Uint16 high) {
    static_cast<Motors*>(userdata)->calls.emplace_back(low, high);
    return 0;
}

class DeviceHaptics : public EngineFixture {
protected:
    DeviceHaptics() {
        // Only the virtual pads below: no scan of the machine's own devices.
        SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
        ready = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    }
    ~DeviceHaptics() override {
        bridge.reset();
        for (int i = SDL_NumJoysticks() - 1; i >= 0; --i)
            if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
        if (ready) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    /// Plugs in a virtual pad with motors; `open` hands it to the bridge as a plug-in event would.
    void plugIn(Motors& motors, bool open) {
        SDL_VirtualJoystickDesc pad{};
        pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        pad.naxes = SDL_CONTROLLER_AXIS_MAX;
        pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        pad.name = "virtual pad";
        pad.userdata = &motors;
        pad.Rumble = recordRumble;
        int index = SDL_JoystickAttachVirtualEx(&pad);
        ASSERT_GE(index, 0) << SDL_GetError();
        if (!open) return;
        SDL_Event added{};
        added.type = SDL_CONTROLLERDEVICEADDED;
        added.cdevice.which = index;
        bridge->handle(added, input(), {1280, 720});
    }

    bool ready = false;
    std::unique_ptr<SdlInputBridge> bridge = std::make_unique<SdlInputBridge>();
};

TEST_F(DeviceHaptics, EveryOpenControllerRumblesAtTheAskedStrengthAndDisablingStopsThem) {
    Haptics& haptics = installDeviceHaptics(engine());
    haptics.rumble(1, 0.2);  // no controller: nothing to do, nothing fails
    ASSERT_TRUE(ready) << SDL_GetError();

    Motors first, second, notOpened;
    plugIn(first, true);
    plugIn(second, true);
    plugIn(notOpened, false);
    haptics.rumble(0.5f, 0.2);
    const std::pair<Uint16, Uint16> half{32768, 32768};
    for (Motors* pad : {&first, &second}) {
        ASSERT_EQ(pad->calls.size(), 1u);
        EXPECT_EQ(pad->calls.back(), half);
    }
    EXPECT_TRUE(notOpened.calls.empty()) << "a pad the game never opened is left alone";

    haptics.setEnabled(false);
    const std::pair<Uint16, Uint16> still{0, 0};
    for (Motors* pad : {&first, &second}) {
        ASSERT_EQ(pad->calls.size(), 2u);
        EXPECT_EQ(pad->calls.back(), still);
    }
    haptics.rumble(1, 0.2);
    EXPECT_EQ(first.calls.size(), 2u) << "disabled, nothing reaches a pad";
}

}  // namespace
}  // namespace rm::test
