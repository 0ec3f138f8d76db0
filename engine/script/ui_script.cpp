/*
 * Plays a parsed script from beforeFrame, turning commands into queued input or lines on the
 * output stream. Before taking a new command it settles what the last one left open, in the order
 * drag, tap release, clock wait, frame count. Commands that need no frames then run back to back
 * before the same frame, and the first that needs time to pass ends the loop. Word counts, numbers
 * and names are taken as checked by the parser; a command that the engine's state makes impossible
 * throws ScriptError with its line.
 */
#include "engine/script/ui_script.h"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/math/space.h"
#include "engine/platform/app_focus.h"
#include "engine/script/script_values.h"
#include "engine/script/ui_targets.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/ui_layout.h"

namespace rm {

namespace {

// Keeps a label of several lines on one output line; other characters, backslashes included, pass
// unchanged.
std::string escapeLineBreaks(const std::string& text) {
    std::string out;
    for (char ch : text) {
        if (ch == '\r')
            out += "\\r";
        else if (ch == '\n')
            out += "\\n";
        else
            out += ch;
    }
    return out;
}

}  // namespace

UiScriptRunner::UiScriptRunner(std::vector<ScriptCommand> commands, std::ostream& out)
    : commands_(std::move(commands)), out_(out) {}

void UiScriptRunner::beforeFrame(Engine& engine) {
    if (pointer_.step(engine)) return;
    if (tapPending_) {
        // The press was queued before the previous frame, so the finger has been down for one
        // frame. Returning lets a frame see the release before the next command runs.
        engine.input().queueTouchUp(kScriptFinger, tapAt_);
        tapPending_ = false;
        return;
    }
    if (waitUntil_ >= 0) {
        if (engine.time().realtime + 1e-9 < waitUntil_) return;
        waitUntil_ = -1;
    }
    if (framesLeft_ > 0) {
        --framesLeft_;
        return;
    }
    while (next_ < commands_.size()) {
        // next_ moves on before the command runs, so a command that throws is not run again by a
        // later call.
        const ScriptCommand& c = commands_[next_++];
        run(engine, c);
        if (framesLeft_ > 0) {
            // The frame about to run counts as the first. With `frames 3` the count goes from 3 to
            // 2 here, two later calls take it to 0, and the call after those runs the following
            // command. A count of 0 skips this and goes straight on.
            --framesLeft_;
            return;
        }
        if (tapPending_ || waitUntil_ >= 0 || pointer_.busy()) return;
    }
}

void UiScriptRunner::run(Engine& engine, const ScriptCommand& c) {
    const std::string& verb = c.words[0];
    if (verb == "wait") {
        double seconds = c.numbers.at(0);
        double dt = engine.options().fixedDt;
        // Under a fixed dt the wait becomes a frame count rounded to the nearest: 0.5 s at a dt of
        // 0.02 gives 25 frames, while 0.004 s gives 0 and passes at once.
        if (dt > 0)
            framesLeft_ = static_cast<long long>(std::llround(seconds / dt));
        else
            waitUntil_ = engine.time().realtime + seconds;
    } else if (verb == "frames") {
        framesLeft_ = c.count;
    } else if (verb == "tap" || verb == "tapxy") {
        // A plain tap has exactly two words, so three or more mean `tap any N`. Names to leave out
        // start at word 4, after `except`; without them the list is empty.
        if (verb == "tap" && c.words.size() >= 3) {
            std::vector<std::string> except(c.words.size() > 4 ? c.words.begin() + 4 : c.words.end(), c.words.end());
            auto centre = anyButtonCentre(engine, c.count, except);
            if (!centre) return;  // nothing to tap on this screen
            tapAt_ = *centre;
        } else if (verb == "tap") {
            auto centre = uiCentreOf(engine, c.words[1]);
            if (!centre) throw ScriptError(c.line, "no visible object named '" + c.words[1] + "' to tap");
            tapAt_ = *centre;
        } else {
            tapAt_ = referenceToPixels(engine, {static_cast<float>(c.numbers.at(0)), static_cast<float>(c.numbers.at(1))});
        }
        engine.input().queueTouchDown(kScriptFinger, tapAt_);
        tapPending_ = true;
    } else if (verb == "key") {
        // The parser has refused unknown names, so the lookup is dereferenced without a test; the
        // same holds for the pad names below.
        Key key = *keyFromName(c.words[2]);
        const std::string& how = c.words[1];
        if (how == "down" || how == "press") engine.input().queueKey(key, true);
        if (how == "up" || how == "press") engine.input().queueKey(key, false);
    } else if (verb == "axis") {
        engine.input().overrideAxis(c.words[1], static_cast<float>(c.numbers.at(0)));
    } else if (verb == "focus") {
        AppFocus::of(engine).report(c.words[1] == "gained");
    } else if (verb == "pad") {
        if (c.words[1] == "axis")
            engine.input().queuePadAxis(*padAxisFromName(c.words[2]), static_cast<float>(c.numbers.at(0)));
        else
            engine.input().queuePadButton(*padButtonFromName(c.words[2]), c.words[1] == "down");
    } else if (verb == "print") {
        print(engine, c);
    } else if (isPointerCommand(verb)) {
        pointer_.run(engine, c);
    }
}

void UiScriptRunner::print(Engine& engine, const ScriptCommand& c) {
    const std::string& what = c.words[1];
    if (what == "scene") {
        out_ << engine.scenes().activeName() << '\n';
    } else if (what == "timescale") {
        std::ostringstream value;
        value << engine.time().timeScale;
        out_ << value.str() << '\n';
    } else if (what == "layout") {
        writeLayout(out_, layoutItems(engine));
    } else if (what == "setting") {
        SettingsStore* store = engine.findService<SettingsStore>();
        if (!store) throw ScriptError(c.line, "no settings store in this run");
        out_ << store->getInt(c.words[2], 0) << '\n';
    } else if (what == "label") {
        auto text = labelTextOf(engine, c.words[2]);
        if (!text) throw ScriptError(c.line, "no label named '" + c.words[2] + "'");
        out_ << escapeLineBreaks(*text) << '\n';
    } else if (what == "position" || what == "yaw") {
        GameObject* o = engine.world().find(c.words[2]);
        if (!o) throw ScriptError(c.line, "no active object named '" + c.words[2] + "'");
        char value[96];
        const glm::vec3 p = o->transform().position();
        if (what == "position")
            std::snprintf(value, sizeof value, "%.3f %.3f %.3f", p.x, p.y, p.z);
        else
            std::snprintf(value, sizeof value, "%.2f", yawOf(o->transform().rotation()));
        out_ << value << '\n';
    } else if (what == "active") {
        // Searches inactive objects too, so an inactive one prints 0 and only a missing one
        // throws.
        GameObject* o = engine.world().findIncludingInactive(c.words[2]);
        if (!o) throw ScriptError(c.line, "no object named '" + c.words[2] + "'");
        out_ << (o->activeInHierarchy() ? 1 : 0) << '\n';
    } else if (what == "centre") {
        auto centre = uiCentreOf(engine, c.words[2]);
        if (!centre) throw ScriptError(c.line, "no visible object named '" + c.words[2] + "'");
        out_ << centre->x << ' ' << centre->y << '\n';
    } else if (what == "tagged") {
        out_ << engine.world().findAllWithTag(c.words[2]).size() << '\n';
    } else if (what == "where") {
        GameObject* o = engine.world().findWithTag(c.words[2]);
        if (!o) throw ScriptError(c.line, "no active object tagged '" + c.words[2] + "'");
        glm::vec3 p = o->transform().position();
        out_ << p.x << ' ' << p.y << ' ' << p.z << '\n';
    } else if (const ScriptValueReader* read = findScriptValue(what)) {
        out_ << (*read)(engine) << '\n';
    }
    out_.flush();
}

}  // namespace rm
