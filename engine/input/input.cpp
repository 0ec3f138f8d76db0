#include "engine/input/input.h"

#include <algorithm>
#include <cctype>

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
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

std::optional<Key> keyFromName(const std::string& name) {
    if (name.size() == 1) {
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        if (c >= 'A' && c <= 'Z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'A'));
        if (c >= '0' && c <= '9') return static_cast<Key>(static_cast<int>(Key::Num0) + (c - '0'));
    }
    std::string wanted = lower(name);
    if (wanted == "back" || wanted == "esc") return Key::Escape;
    for (const auto& n : kNames)
        if (lower(n.name) == wanted) return n.key;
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
    if (auto it = overrides_.find(name); it != overrides_.end()) return it->second;
    if (auto it = axes_.find(name); it != axes_.end()) return it->second;
    return 0.0f;
}

void Input::queueKey(Key k, bool down) {
    if (k == Key::Unknown || k == Key::Count) return;
    queue_.push_back({down ? Event::KeyDown : Event::KeyUp, k, 0, {}});
}
void Input::queueTouchDown(int id, glm::vec2 pos) { queue_.push_back({Event::TouchDown, Key::Unknown, id, pos}); }
void Input::queueTouchMove(int id, glm::vec2 pos) { queue_.push_back({Event::TouchMove, Key::Unknown, id, pos}); }
void Input::queueTouchUp(int id, glm::vec2 pos) { queue_.push_back({Event::TouchUp, Key::Unknown, id, pos}); }

void Input::reset() {
    std::fill(std::begin(held_), std::end(held_), false);
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
    touches_.clear();
    queue_.clear();
}

void Input::suppressKeys() {
    std::fill(std::begin(held_), std::end(held_), false);
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
}

void Input::beginFrame() {
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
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
            bool alreadyCarrying = std::any_of(carried.begin(), carried.end(),
                                               [&](const Event& c) { return c.id == e.id; });
            if (alreadyCarrying || (t && t->phase == TouchPhase::Began)) {
                carried.push_back(e);
                continue;
            }
        }
        switch (e.kind) {
            case Event::KeyDown:
                if (!held_[idx(e.key)]) down_[idx(e.key)] = true;
                held_[idx(e.key)] = true;
                break;
            case Event::KeyUp:
                if (held_[idx(e.key)]) up_[idx(e.key)] = true;
                held_[idx(e.key)] = false;
                break;
            case Event::TouchDown:
                if (Touch* t = find(e.id)) {
                    t->position = e.pos;
                } else {
                    touches_.push_back(Touch{e.id, e.pos, {0, 0}, TouchPhase::Began, false});
                }
                break;
            case Event::TouchMove:
                if (Touch* t = find(e.id)) {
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
    queue_ = std::move(carried);
}

}  // namespace rm
