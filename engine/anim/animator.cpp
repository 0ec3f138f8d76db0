/*
 * Drives one current pose state through its clock and fires the timed events it passes. An update
 * runs transitions, then the clock, then the pose, then fireEvents, and every way into a state
 * goes through enter(), which resets both clocks. rawTime_ keeps growing so that laps can be
 * counted, while stateTime_ is the clamped or wrapped value handed to the pose.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/dispatch.h"
#include "engine/core/engine.h"

namespace rm {

void Animator::addState(const std::string& name, PoseFunction pose, bool loop, float length) {
    states_[name] = State{std::move(pose), loop, length};
    if (first_.empty()) first_ = name;
}

void Animator::play(const std::string& name) {
    if (!hasState(name)) {
        logWarning("Animator on " + gameObject().name() + ": no state '" + name + "'");
        return;
    }
    if (entered_ && current_ == name) return;
    enter(name);
}

bool Animator::getBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::addTransition(const std::string& from, const std::string& to,
                             const std::string& boolName, bool value) {
    transitions_.push_back({from, to, boolName, value});
}

void Animator::addEvent(const std::string& state, float time, std::function<void()> fn) {
    events_.push_back({state, time, std::move(fn)});
}

void Animator::enter(const std::string& name) {
    current_ = name;
    stateTime_ = 0;
    rawTime_ = 0;
    entered_ = true;
    justEntered_ = true;
}

void Animator::start() {
    if (!entered_ && !first_.empty()) enter(first_);
}

void Animator::update() {
    if (!entered_) {
        if (first_.empty()) return;
        enter(first_);
    } else {
        for (const Transition& t : transitions_) {
            // An empty source excludes the target itself; otherwise a boolean that stays set would
            // re-enter the state on each update and pin it at time 0.
            bool from = t.from.empty() ? t.to != current_ : t.from == current_;
            if (from && getBool(t.boolName) == t.value && hasState(t.to)) {
                enter(t.to);
                break;
            }
        }
    }
    auto it = states_.find(current_);
    if (it == states_.end()) return;
    const State& state = it->second;

    // With minus infinity as the lower bound, the entry update covers time 0, so events placed
    // there fire although no time has passed.
    float before = -std::numeric_limits<float>::infinity();
    if (!justEntered_) {
        before = rawTime_;
        rawTime_ += engine().time().deltaTime;
    }
    justEntered_ = false;
    if (state.length > 0)
        stateTime_ = state.loop ? std::fmod(rawTime_, state.length) : std::min(rawTime_, state.length);
    else
        stateTime_ = rawTime_;

    if (state.pose) {
        PoseFunction pose = state.pose;  // the pose may replace states
        dispatch(className(), "pose", [&] { pose(gameObject(), stateTime_); });
    }
    // A frame with no game time, as when the time scale is 0, crosses nothing and fires nothing.
    if (before < rawTime_) fireEvents(before, rawTime_);
}

void Animator::fireEvents(float from, float to) {
    // A copy, because a handler may switch states; both loops compare against it and stop as soon
    // as current_ differs.
    const std::string state = current_;
    auto it = states_.find(state);
    if (it == states_.end()) return;
    float length = it->second.length;
    bool laps = it->second.loop && length > 0;
    size_t count = events_.size();  // handlers may add events; those wait for the next update
    for (size_t i = 0; i < count && current_ == state; ++i) {
        if (events_[i].state != state) continue;
        float at = events_[i].time;
        int times = 0;
        if (laps) {
            // Crossings of at + k x length (k >= 0) within (from, to].
            auto upto = [&](float x) { return x < at ? -1.0f : std::floor((x - at) / length); };
            // With an event at 0.5, a length of 2 and time going from 0.4 to 4.6, this is 2 - (-1)
            // = 3 calls, for 0.5, 2.5 and 4.5.
            times = static_cast<int>(upto(to) - upto(from));
        } else {
            // A state that holds its last pose has no time past its length.
            float lo = length > 0 ? std::min(from, length) : from;
            float hi = length > 0 ? std::min(to, length) : to;
            // With length 1 and time going from 0.9 to 1.2, an event at 1 fires once; on the next
            // update both bounds are 1, so it does not repeat.
            times = lo < at && at <= hi ? 1 : 0;
        }
        for (int k = 0; k < times && current_ == state; ++k) {
            // Copied before the call, since a handler that adds events can reallocate the vector
            // holding it.
            std::function<void()> fn = events_[i].fn;
            dispatch(className(), "animation event", [&] { fn(); });
        }
    }
}

}  // namespace rm
