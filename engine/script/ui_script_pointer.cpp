/*
 * Turns validated drag and touch commands into queued touch events, converting reference pixels to
 * window pixels on the way. A touch is queued at once and leaves no state here. A drag lands its
 * finger in run(), then needs step() before each frame until it lifts, and busy() stays true
 * meanwhile.
 */
#include "engine/script/ui_script_pointer.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/script/ui_script.h"
#include "engine/script/ui_targets.h"

namespace rm {

namespace {

// Script fingers sit apart from the mouse (0), real fingers and scripted taps.
constexpr int kDragFinger = kScriptFinger + 1;
// Touch ids 0 to 99 become fingers 9003 to 9102, clear of the drag's 9002.
constexpr int kFirstTouchFinger = kScriptFinger + 2;

// Commands arrive validated: their numbers parse.
double numberAt(const ScriptCommand& c, size_t i) { return std::stod(c.words.at(i)); }

}  // namespace

void ScriptPointer::run(Engine& engine, const ScriptCommand& c) {
    Input& in = engine.input();
    if (c.words[0] == "drag") {
        from_ = referenceToPixels(engine, {static_cast<float>(numberAt(c, 1)), static_cast<float>(numberAt(c, 2))});
        to_ = referenceToPixels(engine, {static_cast<float>(numberAt(c, 3)), static_cast<float>(numberAt(c, 4))});
        duration_ = numberAt(c, 5);
        start_ = engine.time().realtime;
        dragging_ = true;
        lifting_ = false;
        in.queueTouchDown(kDragFinger, from_);
        return;
    }
    const int id = kFirstTouchFinger + static_cast<int>(numberAt(c, 2));
    const glm::vec2 at =
        referenceToPixels(engine, {static_cast<float>(numberAt(c, 3)), static_cast<float>(numberAt(c, 4))});
    const std::string& how = c.words[1];
    if (how == "down") in.queueTouchDown(id, at);
    else if (how == "move") in.queueTouchMove(id, at);
    else in.queueTouchUp(id, at);
}

bool ScriptPointer::step(Engine& engine) {
    if (!dragging_) return false;
    Input& in = engine.input();
    // The lift waits for the step after the final move, so the finger is not moved and lifted in
    // the same step.
    if (lifting_) {
        in.queueTouchUp(kDragFinger, to_);
        dragging_ = lifting_ = false;
        return true;  // the lift frame is the drag's own
    }
    const double elapsed = engine.time().realtime - start_;
    // A zero duration would divide by zero, so it goes straight to the end. The 1e-9 absorbs
    // rounding in summed frame times, which could otherwise cost an extra frame.
    const double t = duration_ > 0 ? std::min(1.0, elapsed / duration_ + 1e-9) : 1.0;
    in.queueTouchMove(kDragFinger, glm::mix(from_, to_, static_cast<float>(t)));
    lifting_ = t >= 1.0;
    return true;
}

}  // namespace rm
