/*
 * Translates SDL events one at a time into queued engine input, or into a request that the caller
 * carries out, such as quitting or toggling fullscreen. The conversion functions keep no state;
 * the bridge remembers only what spans several events: which fingers are down, whether the mouse
 * is pressed, and which controllers are open. The mouse is finger 0 and real touches count from 1,
 * so the two never share an id. When focus is lost, reset() drops the touch state but leaves the
 * controllers open.
 */
#include "engine/platform/sdl_input_bridge.h"

#include <SDL_gamecontroller.h>
#include <SDL_keyboard.h>
#include <SDL_mouse.h>
#include <SDL_touch.h>

#include <algorithm>

namespace rm {

// Letters and digits are mapped by their distance from the first one: SDLK_c is 2 past SDLK_a, so
// it becomes the key 2 past Key::A. This needs the letters and the digits in Key to stay
// consecutive and in order.
Key keyFromSdl(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_TAB: return Key::Tab;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftCtrl;
        case SDLK_RCTRL: return Key::RightCtrl;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_F1: return Key::F1;
        case SDLK_F2: return Key::F2;
        case SDLK_F11: return Key::F11;
        case SDLK_F12: return Key::F12;
        // handle() still queues these keys, as Key::Unknown.
        default: return Key::Unknown;
    }
}

// Buttons without a counterpart here, such as the guide button and stick clicks, give nullopt and
// handle() drops them.
std::optional<PadButton> padButtonFromSdl(int sdlButton) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
        default: return std::nullopt;
    }
}

// Only the two sticks are mapped; trigger motion gives nullopt and is dropped.
std::optional<PadAxis> padAxisFromSdl(int sdlAxis) {
    switch (sdlAxis) {
        case SDL_CONTROLLER_AXIS_LEFTX: return PadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY: return PadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX: return PadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY: return PadAxis::RightY;
        default: return std::nullopt;
    }
}

// The bridge owns the controllers that handle() opened; those not unplugged earlier are closed
// here.
SdlInputBridge::~SdlInputBridge() {
    for (auto& [id, controller] : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller));
}

// An unplugged pad may send no release events, so its held buttons and tilted sticks would stay as
// they were. Buttons are released only where the input reports them down; axes are centred without
// a check.
void SdlInputBridge::releasePad(Input& input) {
    for (int b = 0; b < static_cast<int>(PadButton::Count); ++b)
        if (input.padButton(static_cast<PadButton>(b))) input.queuePadButton(static_cast<PadButton>(b), false);
    for (int a = 0; a < static_cast<int>(PadAxis::Count); ++a) input.queuePadAxis(static_cast<PadAxis>(a), 0);
}

// Swaps SDL's finger id, which can be any 64-bit value, for a small one that stays the same until
// the finger lifts. With ids 1 and 3 taken, the next finger to land gets 2.
int SdlInputBridge::fingerId(SDL_FingerID finger, bool landing) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    // A move or lift of an unknown finger gets no id. This also covers a finger still on the glass
    // after reset() has emptied the map.
    if (!landing) return -1;
    // The lowest id no finger holds, so ids stay small and are reused as on phones.
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == id; })) ++id;
    fingers_[finger] = id;
    return id;
}

// Window and app events come back as requests because the bridge has no engine or window to act
// on. `drawable` is in pixels; `pointScale` turns window points into pixels.
ShellRequest SdlInputBridge::handle(const SDL_Event& event, Input& input, glm::ivec2 drawable,
                                    glm::vec2 pointScale) {
    switch (event.type) {
        case SDL_QUIT: return ShellRequest::Quit;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key counts as one press; the system's auto-repeat is dropped.
            if (event.key.repeat) return ShellRequest::None;
            bool down = event.type == SDL_KEYDOWN;
            Key key = keyFromSdl(event.key.keysym.sym);
            // Queued before the F11 check, so the engine sees that key as well as the shell.
            input.queueKey(key, down);
            if (down && key == Key::F11) return ShellRequest::ToggleFullscreen;
            return ShellRequest::None;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive as finger events of their own; SDL's mouse copies of them are dropped.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return ShellRequest::None;
            glm::vec2 pos = glm::vec2(event.button.x, event.button.y) * pointScale;
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                // Remembered so that a release counts only after a press seen here. If focus is
                // lost while the button is held, reset() clears this and the later release queues
                // nothing.
                mouseDown_ = true;
                input.queueTouchDown(0, pos);
            } else if (mouseDown_) {
                mouseDown_ = false;
                input.queueTouchUp(0, pos);
            }
            return ShellRequest::None;
        }
        case SDL_MOUSEMOTION:
            // Motion without the button down is dropped, as a finger has no hover.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return ShellRequest::None;
            input.queueTouchMove(0, glm::vec2(event.motion.x, event.motion.y) * pointScale);
            return ShellRequest::None;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window, so they scale by the drawable
            // alone: x 0.25 on a 1280-pixel width is 320.
            glm::vec2 pos = glm::vec2(event.tfinger.x, event.tfinger.y) * glm::vec2(drawable);
            // Only a landing may hand out a new id.
            int id = fingerId(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (id < 0) return ShellRequest::None;  // a finger that landed before we looked
            if (event.type == SDL_FINGERDOWN) {
                input.queueTouchDown(id, pos);
            } else if (event.type == SDL_FINGERMOTION) {
                input.queueTouchMove(id, pos);
            } else {
                input.queueTouchUp(id, pos);
                // Freed after the lift is queued; the next finger to land may take the same id.
                fingers_.erase(event.tfinger.fingerId);
            }
            return ShellRequest::None;
        }
        // Here `which` is a device index, valid only for opening. The removal event carries the
        // instance id instead, so the map is keyed by that.
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* c = SDL_GameControllerOpen(event.cdevice.which))
                controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
            return ShellRequest::None;
        case SDL_CONTROLLERDEVICEREMOVED:
            // A device that was never opened has no entry, and its removal leaves the input alone.
            if (auto it = controllers_.find(event.cdevice.which); it != controllers_.end()) {
                SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
                controllers_.erase(it);
                releasePad(input);
            }
            return ShellRequest::None;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (auto b = padButtonFromSdl(event.cbutton.button))
                input.queuePadButton(*b, event.type == SDL_CONTROLLERBUTTONDOWN);
            return ShellRequest::None;
        case SDL_CONTROLLERAXISMOTION:
            // Raw values run from -32768 to 32767, so full left would give slightly less than -1;
            // the max holds it at -1.
            if (auto a = padAxisFromSdl(event.caxis.axis))
                input.queuePadAxis(*a, std::max(-1.0f, event.caxis.value / 32767.0f));
            return ShellRequest::None;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: return ShellRequest::FocusLost;
        case SDL_APP_DIDENTERFOREGROUND: return ShellRequest::FocusGained;
        // One change may arrive as several of these events, for example both resize kinds, so the
        // caller must accept the same request twice.
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED: return ShellRequest::Resized;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: return ShellRequest::FocusLost;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED: return ShellRequest::FocusGained;
                case SDL_WINDOWEVENT_CLOSE: return ShellRequest::Quit;
                default: return ShellRequest::None;
            }
        case SDL_APP_TERMINATING: return ShellRequest::Quit;
        default: return ShellRequest::None;
    }
}

// Pair this with a reset of the engine's input, as pumpEvents does: the lifts of forgotten fingers
// and of the mouse will no longer be queued. Controllers stay, since they are still plugged in.
void SdlInputBridge::reset() {
    fingers_.clear();
    mouseDown_ = false;
}

}  // namespace rm
