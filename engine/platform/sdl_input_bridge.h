#pragma once
// SDL events to engine input. The mouse is finger 0 (its touch-synthesised twins are dropped);
// real fingers get ids 1 and up, the lowest free one when they land, in window pixels. Game
// controllers are opened as they are plugged in; their buttons and sticks become pad input.
#include <SDL_events.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <optional>

#include "engine/input/input.h"

namespace rm {

/// The key for an SDL key code; Escape and the phone's back button are both Key::Escape.
Key keyFromSdl(SDL_Keycode code);

/// What the shell has to do about an event beyond feeding input.
enum class ShellRequest { None, Quit, Resized, ToggleFullscreen, FocusLost, FocusGained };

/// The pad button for an SDL game-controller button, if the game uses it.
std::optional<PadButton> padButtonFromSdl(int sdlButton);
/// The pad axis for an SDL game-controller axis, if the game uses it (triggers are not).
std::optional<PadAxis> padAxisFromSdl(int sdlAxis);

/// Feeds SDL events into an Input. Main thread only.
class SdlInputBridge {
public:
    /// Translates one event. `drawable` is the drawable size in pixels and `pointScale` maps
    /// window points (mouse positions) to those pixels.
    ShellRequest handle(const SDL_Event& event, Input& input, glm::ivec2 drawable,
                        glm::vec2 pointScale = glm::vec2(1.0f));
    /// Forgets held fingers and the mouse button (focus lost).
    void reset();
    /// Closes every open game controller.
    ~SdlInputBridge();
    SdlInputBridge() = default;
    SdlInputBridge(const SdlInputBridge&) = delete;
    SdlInputBridge& operator=(const SdlInputBridge&) = delete;

private:
    int fingerId(SDL_FingerID finger, bool landing);

    void releasePad(Input& input);

    std::map<SDL_FingerID, int> fingers_;
    std::map<int, void*> controllers_;  ///< joystick instance id -> SDL_GameController
    bool mouseDown_ = false;
};

}  // namespace rm
