/*
 * Translates script names to keys, pad buttons and pad axes, and turns queued input events into
 * the state that the frame's queries read. The queue functions only append to queue_, so nothing
 * they report shows before the next beginFrame, which clears the previous edges, ages the touches
 * and then replays the events in order. Named axes bypass the queue: axis() reads them straight
 * from their maps. Hidden keys are still tracked in held_, down_ and up_; the masking happens in
 * the key queries.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace rm {

namespace {
struct NamedKey {
    const char* name;
    Key key;
};
const NamedKey kNames[] = {
    {"Escape", Key::Escape}, {"Space", Key::Space},   {"Return", Key::Return},
    {"Tab", Key::Tab},       {"Backspace", Key::Backspace}, {"LeftShift", Key::LeftShift},
    {"RightShift", Key::RightShift}, {"LeftCtrl", Key::LeftCtrl}, {"RightCtrl", Key::RightCtrl},
    {"Up", Key::Up},         {"Down", Key::Down},     {"Left", Key::Left},
    {"Right", Key::Right},   {"F1", Key::F1},         {"F2", Key::F2},
    {"F11", Key::F11},       {"F12", Key::F12},
};
// Indexed by the PadButton value, so the order must match the enum, with one name for each value
// before Count.
const char* const kPadButtonNames[] = {"A",  "B",   "X",       "Y",        "Back",     "Start",
                                       "LeftShoulder", "RightShoulder", "DpadUp", "DpadDown",
                                       "DpadLeft", "DpadRight"};
const char* const kPadAxisNames[] = {"LeftX", "LeftY", "RightX", "RightY"};
// Worn sticks rest a little off centre.
constexpr float kPadDeadZone = 0.15f;

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

std::optional<Key> keyFromName(const std::string& name) {
    if (name.size() == 1) {
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        // Relies on the letters being consecutive in Key: "e" becomes 'E', offset 4 from Key::A,
        // which is Key::E. The digits below work the same way.
        if (c >= 'A' && c <= 'Z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'A'));
        if (c >= '0' && c <= '9') return static_cast<Key>(static_cast<int>(Key::Num0) + (c - '0'));
    }
    std::string wanted = lower(name);
    if (wanted == "back" || wanted == "esc") return Key::Escape;
    for (const auto& n : kNames)
        if (lower(n.name) == wanted) return n.key;
    return std::nullopt;
}

std::optional<PadButton> padButtonFromName(const std::string& name) {
    for (int b = 0; b < static_cast<int>(PadButton::Count); ++b)
        if (lower(kPadButtonNames[b]) == lower(name)) return static_cast<PadButton>(b);
    return std::nullopt;
}

std::optional<PadAxis> padAxisFromName(const std::string& name) {
    for (int a = 0; a < static_cast<int>(PadAxis::Count); ++a)
        if (lower(kPadAxisNames[a]) == lower(name)) return static_cast<PadAxis>(a);
    return std::nullopt;
}

const char* keyName(Key key) {
    static const char* letters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
    static const char* digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    int k = static_cast<int>(key);
    if (key >= Key::A && key <= Key::Z) return letters[k - static_cast<int>(Key::A)];
    if (key >= Key::Num0 && key <= Key::Num9) return digits[k - static_cast<int>(Key::Num0)];
    for (const auto& n : kNames)
        if (n.key == key) return n.name;
    return "Unknown";
}

float Input::axis(const std::string& name) const {
    // An override wins for as long as it is set, even while producers keep writing the same axis;
    // a name in neither map reads 0.
    if (auto it = overrides_.find(name); it != overrides_.end()) return it->second;
    if (auto it = axes_.find(name); it != axes_.end()) return it->second;
    return 0.0f;
}

void Input::queueKey(Key k, bool down) {
    // Key::Count would index one past the end of the key arrays in beginFrame.
    if (k == Key::Unknown || k == Key::Count) return;
    queue_.push_back({down ? Event::KeyDown : Event::KeyUp, k, 0, {}});
}
void Input::queueTouchDown(int id, glm::vec2 pos) { queue_.push_back({Event::TouchDown, Key::Unknown, id, pos}); }
void Input::queueTouchMove(int id, glm::vec2 pos) { queue_.push_back({Event::TouchMove, Key::Unknown, id, pos}); }
void Input::queueTouchUp(int id, glm::vec2 pos) { queue_.push_back({Event::TouchUp, Key::Unknown, id, pos}); }

void Input::queuePadButton(PadButton b, bool down) {
    if (b == PadButton::Count) return;
    queue_.push_back({down ? Event::PadDown : Event::PadUp, Key::Unknown, static_cast<int>(b), {}});
}

void Input::queuePadAxis(PadAxis a, float value) {
    if (a == PadAxis::Count) return;
    float v = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    // Values outside the dead zone are not rescaled: 0.1 becomes 0 but 0.2 stays 0.2, so a reading
    // jumps as the stick leaves the zone.
    if (std::fabs(v) < kPadDeadZone) v = 0;
    queue_.push_back({Event::PadMove, Key::Unknown, static_cast<int>(a), {v, 0}});
}

// Raises no release edges: held keys just stop reading as held, touches vanish without an Ended
// phase, and a KeyUp arriving later for a forgotten key has no effect because held_ is already
// false. Named axes, overrides and padInUse_ keep their values.
void Input::reset() {
    std::fill(std::begin(padHeld_), std::end(padHeld_), false);
    std::fill(std::begin(padDown_), std::end(padDown_), false);
    std::fill(std::begin(padAxes_), std::end(padAxes_), 0.0f);
    std::fill(std::begin(held_), std::end(held_), false);
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
    std::fill(std::begin(hidden_), std::end(hidden_), false);
    touches_.clear();
    queue_.clear();
}

// A key still held stays hidden through repeated KeyDown events, because beginFrame unhides only
// on a press from the released state.
void Input::suppressKeys() { std::fill(std::begin(hidden_), std::end(hidden_), true); }

void Input::beginFrame() {
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
    std::fill(std::begin(padDown_), std::end(padDown_), false);
    // Fingers that lifted last frame are gone; the rest start the frame standing still.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) { return t.phase == TouchPhase::Ended; }),
                   touches_.end());
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.delta = {0, 0};
        t.captured = false;
    }
    auto find = [&](int id) -> Touch* {
        for (Touch& t : touches_)
            if (t.id == id) return &t;
        return nullptr;
    };
    // A finger that lands and lifts between two frames is seen landing now and lifting next frame,
    // so widgets always see the press.
    std::vector<Event> carried;
    for (const Event& e : queue_) {
        if (e.kind == Event::TouchUp || e.kind == Event::TouchMove) {
            Touch* t = find(e.id);
            // Once one event of a finger is put off, its later moves and lift must wait too, or
            // they would be applied out of order. With down, move and up in one batch, only the
            // landing is applied now; the move and the lift follow next frame, when the loop above
            // has turned Began into Stationary.
            bool alreadyCarrying = std::any_of(carried.begin(), carried.end(),
                                               [&](const Event& c) { return c.id == e.id; });
            if (alreadyCarrying || (t && t->phase == TouchPhase::Began)) {
                carried.push_back(e);
                continue;
            }
        }
        switch (e.kind) {
            case Event::KeyDown:
                if (!held_[idx(e.key)]) {
                    down_[idx(e.key)] = true;
                    hidden_[idx(e.key)] = false;
                }
                held_[idx(e.key)] = true;
                break;
            case Event::KeyUp:
                // A press and release in one batch leave down_ and up_ both true and held_ false.
                if (held_[idx(e.key)]) up_[idx(e.key)] = true;
                held_[idx(e.key)] = false;
                break;
            case Event::PadDown:
                if (!padHeld_[e.id]) padDown_[e.id] = true;
                padHeld_[e.id] = true;
                padInUse_ = true;
                break;
            case Event::PadUp: padHeld_[e.id] = false; break;
            case Event::PadMove:
                padAxes_[e.id] = e.pos.x;
                // A stick settling back to 0 does not count as using the pad, so it cannot undo
                // what a touch set.
                if (e.pos.x != 0) padInUse_ = true;
                break;
            case Event::TouchDown:
                padInUse_ = false;
                if (Touch* t = find(e.id)) {
                    t->position = e.pos;
                } else {
                    touches_.push_back(Touch{e.id, e.pos, {0, 0}, TouchPhase::Began, false});
                }
                break;
            case Event::TouchMove:
                if (Touch* t = find(e.id)) {
                    // Adds up the moves of one frame, so it must run before position is
                    // overwritten: from x 100 to 110 and then 125 gives 10 + 15 = 25.
                    t->delta += e.pos - t->position;
                    t->position = e.pos;
                    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                }
                break;
            case Event::TouchUp:
                if (Touch* t = find(e.id)) {
                    t->delta += e.pos - t->position;
                    t->position = e.pos;
                    t->phase = TouchPhase::Ended;
                }
                break;
        }
    }
    // Carried events head the next queue, before anything queued after this call, which keeps a
    // finger's events in order.
    queue_ = std::move(carried);
}

}  // namespace rm
