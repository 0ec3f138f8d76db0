// SDL events into engine input: keys, the mouse as finger 0, real fingers 1 and up.
#include <gtest/gtest.h>

#include <vector>

#include <SDL_gamecontroller.h>

#include "engine/platform/sdl_input_bridge.h"

namespace rm {
namespace {

// Hand-made SDL events go through SdlInputBridge::handle(), which feeds an Input and returns what
// the shell itself has to do. The input side shows up only after beginFrame(), so tests feed
// events, begin a frame and then look at keys, touches or pad state. Bridge and Input live as long
// as one test, which lets finger ids and held buttons carry over between its frames.
const glm::ivec2 kDrawable{1280, 720};

SDL_Event keyEvent(SDL_Keycode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event mouseButton(bool down, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, unlike the mouse's window
// coordinates.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST(PlatformKeys, MapSdlKeyCodes) {
    struct Case {
        SDL_Keycode code;
        Key key;
    };
    // The Android back key shares Escape with the keyboard, and a key without a mapping, such as
    // F5, gives Unknown.
    for (Case c : {Case{SDLK_ESCAPE, Key::Escape}, Case{SDLK_AC_BACK, Key::Escape}, Case{SDLK_a, Key::A},
                   Case{SDLK_z, Key::Z}, Case{SDLK_0, Key::Num0}, Case{SDLK_9, Key::Num9},
                   Case{SDLK_SPACE, Key::Space}, Case{SDLK_KP_ENTER, Key::Return}, Case{SDLK_LEFT, Key::Left},
                   Case{SDLK_RCTRL, Key::RightCtrl}, Case{SDLK_F11, Key::F11}, Case{SDLK_F5, Key::Unknown}})
        EXPECT_EQ(keyFromSdl(c.code), c.key) << SDL_GetKeyName(c.code);
}

class PlatformInputBridge : public ::testing::Test {
protected:
    // `scale` turns mouse coordinates into drawable pixels, while fingers are scaled by kDrawable.
    ShellRequest feed(const SDL_Event& e, glm::vec2 scale = glm::vec2(1)) {
        return bridge.handle(e, input, kDrawable, scale);
    }
    // Gives null when the current frame has no touch with that id, hence the ASSERT_NE before a
    // first dereference.
    const Touch* touch(int id) {
        for (const Touch& t : input.touches())
            if (t.id == id) return &t;
        return nullptr;
    }
    SdlInputBridge bridge;
    Input input;
};

TEST_F(PlatformInputBridge, KeysQueueOnceAndF11AsksForFullscreen) {
    EXPECT_EQ(feed(keyEvent(SDLK_w, true)), ShellRequest::None);
    feed(keyEvent(SDLK_w, true, true));  // auto-repeat is not a new press
    input.beginFrame();
    EXPECT_TRUE(input.keyDown(Key::W));
    feed(keyEvent(SDLK_w, false));
    // Back goes down and up before the next beginFrame(), and its release must still be seen in
    // that frame.
    EXPECT_EQ(feed(keyEvent(SDLK_AC_BACK, true)), ShellRequest::None);
    feed(keyEvent(SDLK_AC_BACK, false));
    input.beginFrame();
    EXPECT_TRUE(input.keyUp(Key::W));
    EXPECT_TRUE(input.backKeyUp());
    EXPECT_EQ(feed(keyEvent(SDLK_F11, true)), ShellRequest::ToggleFullscreen);
    // A held F11 must not flip fullscreen back and forth with each auto-repeat.
    EXPECT_EQ(feed(keyEvent(SDLK_F11, true, true)), ShellRequest::None);
}

TEST_F(PlatformInputBridge, MouseIsFingerZeroInDrawablePixels) {
    feed(mouseMotion(5, 5));  // hovering is no touch
    // A scale of 2 turns (100, 50) into (200, 100), and the later move of 10 into a delta of 20.
    feed(mouseButton(true, 100, 50), {2, 2});
    input.beginFrame();
    ASSERT_NE(touch(0), nullptr);
    EXPECT_EQ(touch(0)->phase, TouchPhase::Began);
    EXPECT_EQ(touch(0)->position, glm::vec2(200, 100));
    feed(mouseMotion(110, 50), {2, 2});
    input.beginFrame();
    EXPECT_EQ(touch(0)->phase, TouchPhase::Moved);
    EXPECT_EQ(touch(0)->delta, glm::vec2(20, 0));
    // The left button is still held, so a right press must neither restart the touch nor add
    // another.
    feed(mouseButton(true, 110, 50, 0, SDL_BUTTON_RIGHT));  // other buttons are ignored
    feed(mouseButton(false, 110, 50), {2, 2});
    input.beginFrame();
    EXPECT_EQ(touch(0)->phase, TouchPhase::Ended);
    // A lifted touch stays listed for the frame in which it ended.
    ASSERT_EQ(input.touches().size(), 1u);
}

// SDL can mirror a finger as mouse events marked SDL_TOUCH_MOUSEID. Letting them in would count
// one finger twice, as itself and as finger 0.
TEST_F(PlatformInputBridge, MouseCopiesOfTouchesAreDropped) {
    feed(mouseButton(true, 10, 10, SDL_TOUCH_MOUSEID));
    feed(mouseMotion(20, 20, SDL_TOUCH_MOUSEID));
    feed(mouseButton(false, 20, 20, SDL_TOUCH_MOUSEID));
    input.beginFrame();
    EXPECT_TRUE(input.touches().empty());
}

TEST_F(PlatformInputBridge, FingersGetSmallIdsReusedAfterLifting) {
    // Ids follow the order of landing, not SDL's own numbers: 9001 becomes 1 and 42 becomes 2. On
    // a 1280 by 720 drawable, (0.5, 0.25) is (640, 180).
    feed(finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f));
    feed(finger(SDL_FINGERDOWN, 42, 0.0f, 1.0f));
    input.beginFrame();
    ASSERT_NE(touch(1), nullptr);
    ASSERT_NE(touch(2), nullptr);
    EXPECT_EQ(touch(1)->position, glm::vec2(640, 180));
    EXPECT_EQ(touch(2)->position, glm::vec2(0, 720));

    feed(finger(SDL_FINGERMOTION, 9001, 0.75f, 0.25f));
    // Move and lift fall into one frame: the phase is Ended, but the position is the latest, 0.75
    // * 1280 = 960.
    feed(finger(SDL_FINGERUP, 9001, 0.75f, 0.25f));
    feed(finger(SDL_FINGERMOTION, 777, 0.1f, 0.1f));  // never landed: ignored
    input.beginFrame();
    EXPECT_EQ(touch(1)->phase, TouchPhase::Ended);
    EXPECT_EQ(touch(1)->position, glm::vec2(960, 180));
    EXPECT_EQ(input.touches().size(), 2u);

    feed(finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f));  // takes the freed id 1
    input.beginFrame();
    ASSERT_NE(touch(1), nullptr);
    EXPECT_EQ(touch(1)->phase, TouchPhase::Began);
    // Finger 2 got no event this frame and keeps its id while 1 is given out again.
    EXPECT_EQ(touch(2)->phase, TouchPhase::Stationary);
}

TEST_F(PlatformInputBridge, WindowEventsBecomeShellRequests) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    EXPECT_EQ(feed(e), ShellRequest::Quit);
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    EXPECT_EQ(feed(e), ShellRequest::Resized);
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_EQ(feed(e), ShellRequest::FocusLost);
    // A window that merely moved needs nothing from the shell.
    e.window.event = SDL_WINDOWEVENT_MOVED;
    EXPECT_EQ(feed(e), ShellRequest::None);
}

TEST_F(PlatformInputBridge, LeavingAndComingBackAreFocusRequests) {
    const struct {
        Uint32 type;
        Uint8 windowEvent;
        ShellRequest request;
    } cases[] = {{SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, ShellRequest::FocusLost},
                 {SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN, ShellRequest::FocusLost},
                 {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, ShellRequest::FocusGained},
                 {SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, ShellRequest::FocusGained},
                 {SDL_WINDOWEVENT, SDL_WINDOWEVENT_SHOWN, ShellRequest::FocusGained},
                 {SDL_APP_WILLENTERBACKGROUND, 0, ShellRequest::FocusLost},
                 {SDL_APP_DIDENTERBACKGROUND, 0, ShellRequest::FocusLost},
                 {SDL_APP_DIDENTERFOREGROUND, 0, ShellRequest::FocusGained}};
    for (const auto& c : cases) {
        SDL_Event e{};
        e.type = c.type;
        // SDL_Event is a union in which `type` is common to all members, so this write leaves the
        // type intact for the app events too.
        e.window.event = c.windowEvent;
        EXPECT_EQ(feed(e), c.request) << c.type << " " << int(c.windowEvent);
    }
}

TEST_F(PlatformInputBridge, ControllerButtonsAndSticksBecomePadInput) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_Y;
    feed(e);
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_RIGHTX;
    // The axis range is lopsided, -32768 to 32767, and the lowest value must still come out as -1.
    e.caxis.value = -32768;
    feed(e);
    e.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERLEFT;  // not used by the game
    e.caxis.value = 32767;
    EXPECT_EQ(feed(e), ShellRequest::None);
    input.beginFrame();
    EXPECT_TRUE(input.padButtonDown(PadButton::Y));
    EXPECT_FLOAT_EQ(input.padAxis(PadAxis::RightX), -1.0f);
    EXPECT_TRUE(input.padInUse());

    e.type = SDL_CONTROLLERBUTTONUP;
    // The button has to be set again, because the axis fields share its storage in the union and
    // have overwritten it.
    e.cbutton.button = SDL_CONTROLLER_BUTTON_Y;
    feed(e);
    input.beginFrame();
    EXPECT_FALSE(input.padButton(PadButton::Y));
    EXPECT_FALSE(input.padButtonDown(PadButton::Y));
}

}  // namespace
}  // namespace rm
