#pragma once
// A state machine of procedural poses, driven by named booleans, in game time.
//
// Each update (while enabled): transitions are checked in the order they were added and the first
// whose source is the current state (or any state, for "") and whose boolean holds the wanted value
// switches state; then the state's time advances by the game dt (a state just entered, by play or
// a transition, is posed at time 0 instead) and its pose runs on this object; then events whose
// time was crossed fire, through the dispatcher. A state with a length clamps its time there
// (or wraps it, when looping, and its events fire again each lap); without one time just grows.
// The first state added is the one entered at start.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/pose.h"
#include "engine/core/component.h"

namespace rm {

/// Procedural pose states switched by named booleans.
class Animator : public Component {
public:
    /// Adds (or replaces) a state; `length` > 0 clamps or wraps its time.
    void addState(const std::string& name, PoseFunction pose, bool loop, float length = 0);
    /// Switches to the named state at time 0; already in it, nothing changes. Unknown names are
    /// refused with a warning.
    void play(const std::string& name);
    /// The current state's name ("" before any state exists).
    const std::string& currentState() const { return current_; }
    /// Seconds since the current state began (after clamping or wrapping).
    float stateTime() const { return stateTime_; }
    /// True when a state of that name was added.
    bool hasState(const std::string& name) const { return states_.count(name) != 0; }

    /// Sets a named boolean; transitions see it at the next update.
    void setBool(const std::string& name, bool value) { bools_[name] = value; }
    /// A named boolean; false when never set.
    bool getBool(const std::string& name) const;

    /// Goes `from` -> `to` when `boolName` equals `value` ("" as `from`: from any other state).
    void addTransition(const std::string& from, const std::string& to, const std::string& boolName,
                       bool value);
    /// Calls `fn` each time the state's time crosses `time` (once, for a state that does not loop).
    void addEvent(const std::string& state, float time, std::function<void()> fn);

    void start() override;
    void update() override;

private:
    struct State {
        PoseFunction pose;
        bool loop = false;
        float length = 0;
    };
    struct Transition {
        std::string from, to, boolName;
        bool value;
    };
    struct TimedEvent {
        std::string state;
        float time;
        std::function<void()> fn;
    };
    void enter(const std::string& name);
    void fireEvents(float from, float to);

    std::unordered_map<std::string, State> states_;
    std::unordered_map<std::string, bool> bools_;
    std::vector<Transition> transitions_;
    std::vector<TimedEvent> events_;
    std::string current_;
    std::string first_;
    float stateTime_ = 0;
    float rawTime_ = 0;   ///< unwrapped time, to find the events crossed
    bool entered_ = false;
    bool justEntered_ = false;  ///< the next update poses time 0 and fires events at 0
};

}  // namespace rm
