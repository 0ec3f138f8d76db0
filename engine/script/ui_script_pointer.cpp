#include "engine/script/ui_script_pointer.h"

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/script/ui_script.h"
#include "engine/script/ui_targets.h"

namespace rm {

namespace {

// Script fingers sit apart from the mouse (0), real fingers and scripted taps.
constexpr int kDragFinger = kScriptFinger + 1;
constexpr int kFirstTouchFinger = kScriptFinger + 2;
constexpr int kTouchIds = 100;

bool number(const std::string& s, double& out) {
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (const std::exception&) {
        return false;
    }
}

double numberAt(const ScriptCommand& c, size_t i) {
    double v = 0;
    number(c.words.at(i), v);
    return v;
}

}  // namespace

bool isPointerCommand(const std::string& verb) { return verb == "drag" || verb == "touch"; }

void validatePointerCommand(const ScriptCommand& c) {
    double v = 0;
    if (c.words[0] == "drag") {
        if (c.words.size() != 6) throw ScriptError(c.line, "usage: drag X1 Y1 X2 Y2 SECONDS");
        for (size_t i = 1; i < 6; ++i)
            if (!number(c.words[i], v)) throw ScriptError(c.line, "drag needs five numbers, got '" + c.words[i] + "'");
        if (numberAt(c, 5) < 0) throw ScriptError(c.line, "drag needs a non-negative number of seconds");
        return;
    }
    if (c.words.size() != 5) throw ScriptError(c.line, "usage: touch down|up|move ID X Y");
    const std::string& how = c.words[1];
    if (how != "down" && how != "move" && how != "up")
        throw ScriptError(c.line, "touch needs down, move or up, got '" + how + "'");
    double id = 0;
    if (!number(c.words[2], id) || id < 0 || id >= kTouchIds || id != std::floor(id))
        throw ScriptError(c.line, "touch needs a finger id from 0 to 99, got '" + c.words[2] + "'");
    if (!number(c.words[3], v) || !number(c.words[4], v)) throw ScriptError(c.line, "touch needs two numbers for X Y");
}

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
    if (lifting_) {
        in.queueTouchUp(kDragFinger, to_);
        dragging_ = lifting_ = false;
        return true;  // the lift frame is the drag's own
    }
    const double elapsed = engine.time().realtime - start_;
    const double t = duration_ > 0 ? std::min(1.0, elapsed / duration_ + 1e-9) : 1.0;
    in.queueTouchMove(kDragFinger, glm::mix(from_, to_, static_cast<float>(t)));
    lifting_ = t >= 1.0;
    return true;
}

}  // namespace rm
