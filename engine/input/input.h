#pragma once
// Input state for one frame: keys, the back key, touches (the mouse is one finger) and named axes.
// Producers (the SDL shell, UI scripts, tests) queue events between frames; `beginFrame` applies
// them, so a key pressed and released between two frames is seen going down and up in one frame.
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace rm {

enum class Key {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Escape, Space, Return, Tab, Backspace, LeftShift, RightShift, LeftCtrl, RightCtrl,
    Up, Down, Left, Right, F1, F2, F11, F12,
    Count
};

/// Game-controller buttons, by their position on a standard pad.
enum class PadButton {
    A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, DpadUp, DpadDown, DpadLeft, DpadRight,
    Count
};
/// Game-controller sticks: -1..1, x right, y down.
enum class PadAxis { LeftX, LeftY, RightX, RightY, Count };

/// The pad button for a script name ("A", "Start", "LeftShoulder", "DpadUp"; case-insensitive).
std::optional<PadButton> padButtonFromName(const std::string& name);
/// The pad axis for a script name ("LeftX", "RightY"; case-insensitive).
std::optional<PadAxis> padAxisFromName(const std::string& name);

/// The key for a script name ("W", "Escape", "Space", "Up", "F11"; case-insensitive), if any.
std::optional<Key> keyFromName(const std::string& name);
/// The canonical name of a key.
const char* keyName(Key key);

enum class TouchPhase { Began, Moved, Stationary, Ended };

/// One finger this frame. Positions are window pixels, origin at the top-left corner.
struct Touch {
    int id = 0;
    glm::vec2 position{0};
    glm::vec2 delta{0};      ///< movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
    bool captured = false;   ///< taken by a UI button: 3D controls must ignore it
};

/// The frame's input. Main thread only.
class Input {
public:
    // --- queries, valid for the current frame ---
    /// The key is held (and not hidden from the game).
    bool key(Key k) const { return held_[idx(k)] && !hidden_[idx(k)]; }
    /// The key went down this frame (and is not hidden from the game).
    bool keyDown(Key k) const { return down_[idx(k)] && !hidden_[idx(k)]; }
    /// The key went up this frame (and is not hidden from the game).
    bool keyUp(Key k) const { return up_[idx(k)] && !hidden_[idx(k)]; }
    /// The back key (Escape, or the phone's back button) was released this frame.
    bool backKeyUp() const { return keyUp(Key::Escape); }
    /// The back key was released this frame, however long it was held and even while keys are
    /// hidden from the game: for the screen that holds the game (settings, a full-screen ad).
    bool backKeyReleased() const { return up_[idx(Key::Escape)]; }
    /// Fingers on the screen this frame, including those that lifted this frame (phase Ended).
    const std::vector<Touch>& touches() const { return touches_; }
    std::vector<Touch>& touches() { return touches_; }
    /// The value of a named axis: a script or test override if set, else what producers wrote.
    float axis(const std::string& name) const;
    /// The pad button is held (any controller).
    bool padButton(PadButton b) const { return padHeld_[pidx(b)]; }
    /// The pad button went down this frame.
    bool padButtonDown(PadButton b) const { return padDown_[pidx(b)]; }
    /// The pad stick's value, -1..1, 0 inside the dead zone.
    float padAxis(PadAxis a) const { return padAxes_[static_cast<size_t>(a)]; }
    /// True from the last pad press or stick push until a finger lands.
    bool padInUse() const { return padInUse_; }

    // --- producers ---
    void queueKey(Key k, bool down);
    void queueTouchDown(int id, glm::vec2 pos);
    void queueTouchMove(int id, glm::vec2 pos);
    void queueTouchUp(int id, glm::vec2 pos);
    void queuePadButton(PadButton b, bool down);
    /// A stick's new value, clamped to -1..1; values within the dead zone read as 0.
    void queuePadAxis(PadAxis a, float value);
    /// Written each frame by the widget or keys that produce the axis.
    void setAxis(const std::string& name, float value) { axes_[name] = value; }
    /// Pins an axis to a value until cleared (scripts, tests, the autopilot).
    void overrideAxis(const std::string& name, float value) { overrides_[name] = value; }
    void clearOverride(const std::string& name) { overrides_.erase(name); }
    /// Hides `k` from the game until it is pressed again (a modal panel took the key); the
    /// holder's own reads (`backKeyReleased`) still see it.
    void consumeKeyEdges(Key k) { hidden_[idx(k)] = true; }
    /// Forgets every held key and finger (focus lost, scene change in tests).
    void reset();
    /// Hides every key from the game: none reads held, down or up until pressed again (a modal
    /// screen swallows them after reading its own back press). A key held through it is still
    /// seen released by `backKeyReleased`.
    void suppressKeys();

    /// Frame step 1: applies the queued events and computes this frame's edges.
    void beginFrame();

private:
    static size_t idx(Key k) { return static_cast<size_t>(k); }
    static size_t pidx(PadButton b) { return static_cast<size_t>(b); }
    struct Event {
        enum Kind { KeyDown, KeyUp, TouchDown, TouchMove, TouchUp, PadDown, PadUp, PadMove } kind;
        Key key;
        int id;
        glm::vec2 pos;
    };
    bool held_[static_cast<size_t>(Key::Count)] = {};
    bool down_[static_cast<size_t>(Key::Count)] = {};
    bool up_[static_cast<size_t>(Key::Count)] = {};
    bool hidden_[static_cast<size_t>(Key::Count)] = {};  ///< taken by a modal until pressed again
    bool padHeld_[static_cast<size_t>(PadButton::Count)] = {};
    bool padDown_[static_cast<size_t>(PadButton::Count)] = {};
    float padAxes_[static_cast<size_t>(PadAxis::Count)] = {};
    bool padInUse_ = false;
    std::vector<Event> queue_;
    std::vector<Touch> touches_;
    std::unordered_map<std::string, float> axes_;
    std::unordered_map<std::string, float> overrides_;
};

}  // namespace rm
