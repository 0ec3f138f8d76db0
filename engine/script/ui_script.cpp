#include "engine/script/ui_script.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/script/ui_targets.h"
#include "engine/storage/settings_store.h"

namespace rm {

namespace {

std::vector<std::string> splitWords(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

bool parseNumber(const std::string& s, double& out) {
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (const std::exception&) {
        return false;
    }
}

bool parseCount(const std::string& s, long long& out) {
    try {
        size_t used = 0;
        out = std::stoll(s, &used);
        return used == s.size() && out >= 0;
    } catch (const std::exception&) {
        return false;
    }
}

void expectWords(const ScriptCommand& c, size_t count, const char* usage) {
    if (c.words.size() != count) throw ScriptError(c.line, std::string("usage: ") + usage);
}

// Checks a command's shape so that a bad line fails before anything runs.
void validate(const ScriptCommand& c) {
    const std::string& verb = c.words[0];
    double number = 0;
    long long count = 0;
    if (verb == "wait") {
        expectWords(c, 2, "wait SECONDS");
        if (!parseNumber(c.words[1], number) || number < 0)
            throw ScriptError(c.line, "wait needs a non-negative number of seconds, got '" + c.words[1] + "'");
    } else if (verb == "frames") {
        expectWords(c, 2, "frames N");
        if (!parseCount(c.words[1], count))
            throw ScriptError(c.line, "frames needs a whole number, got '" + c.words[1] + "'");
    } else if (verb == "tap") {
        expectWords(c, 2, "tap NAME");
    } else if (verb == "tapxy") {
        expectWords(c, 3, "tapxy X Y");
        double y = 0;
        if (!parseNumber(c.words[1], number) || !parseNumber(c.words[2], y))
            throw ScriptError(c.line, "tapxy needs two numbers");
    } else if (verb == "key") {
        expectWords(c, 3, "key down|up|press KEY");
        const std::string& how = c.words[1];
        if (how != "down" && how != "up" && how != "press")
            throw ScriptError(c.line, "key needs down, up or press, got '" + how + "'");
        if (!keyFromName(c.words[2])) throw ScriptError(c.line, "unknown key '" + c.words[2] + "'");
    } else if (verb == "axis") {
        expectWords(c, 3, "axis NAME VALUE");
        if (!parseNumber(c.words[2], number))
            throw ScriptError(c.line, "axis needs a number, got '" + c.words[2] + "'");
    } else if (verb == "print") {
        if (c.words.size() < 2) throw ScriptError(c.line, "usage: print scene|timescale|setting KEY|label NAME|active NAME");
        const std::string& what = c.words[1];
        if (what == "scene" || what == "timescale")
            expectWords(c, 2, "print scene|timescale");
        else if (what == "setting" || what == "label" || what == "active")
            expectWords(c, 3, "print setting KEY|label NAME|active NAME");
        else
            throw ScriptError(c.line, "print cannot show '" + what + "'");
    } else {
        throw ScriptError(c.line, "unknown command '" + verb + "'");
    }
}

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

std::vector<ScriptCommand> parseUiScript(std::istream& in) {
    std::vector<ScriptCommand> commands;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        ScriptCommand c{number, splitWords(line)};
        if (c.words.empty() || c.words[0][0] == '#') continue;
        validate(c);
        commands.push_back(std::move(c));
    }
    return commands;
}

UiScriptRunner::UiScriptRunner(std::vector<ScriptCommand> commands, std::ostream& out)
    : commands_(std::move(commands)), out_(out) {}

void UiScriptRunner::beforeFrame(Engine& engine) {
    if (tapPending_) {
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
        const ScriptCommand& c = commands_[next_++];
        run(engine, c);
        if (framesLeft_ > 0) {
            --framesLeft_;
            return;
        }
        if (tapPending_ || waitUntil_ >= 0) return;
    }
}

void UiScriptRunner::run(Engine& engine, const ScriptCommand& c) {
    const std::string& verb = c.words[0];
    if (verb == "wait") {
        double seconds = std::stod(c.words[1]);
        double dt = engine.options().fixedDt;
        if (dt > 0)
            framesLeft_ = static_cast<long long>(std::llround(seconds / dt));
        else
            waitUntil_ = engine.time().realtime + seconds;
    } else if (verb == "frames") {
        framesLeft_ = std::stoll(c.words[1]);
    } else if (verb == "tap" || verb == "tapxy") {
        if (verb == "tap") {
            auto centre = uiCentreOf(engine, c.words[1]);
            if (!centre) throw ScriptError(c.line, "no visible object named '" + c.words[1] + "' to tap");
            tapAt_ = *centre;
        } else {
            tapAt_ = referenceToPixels(engine, {std::stof(c.words[1]), std::stof(c.words[2])});
        }
        engine.input().queueTouchDown(kScriptFinger, tapAt_);
        tapPending_ = true;
    } else if (verb == "key") {
        Key key = *keyFromName(c.words[2]);
        const std::string& how = c.words[1];
        if (how == "down" || how == "press") engine.input().queueKey(key, true);
        if (how == "up" || how == "press") engine.input().queueKey(key, false);
    } else if (verb == "axis") {
        engine.input().overrideAxis(c.words[1], std::stof(c.words[2]));
    } else if (verb == "print") {
        print(engine, c);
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
    } else if (what == "setting") {
        SettingsStore* store = engine.findService<SettingsStore>();
        if (!store) throw ScriptError(c.line, "no settings store in this run");
        out_ << store->getInt(c.words[2], 0) << '\n';
    } else if (what == "label") {
        auto text = labelTextOf(engine, c.words[2]);
        if (!text) throw ScriptError(c.line, "no label named '" + c.words[2] + "'");
        out_ << escapeLineBreaks(*text) << '\n';
    } else if (what == "active") {
        GameObject* o = engine.world().findIncludingInactive(c.words[2]);
        if (!o) throw ScriptError(c.line, "no object named '" + c.words[2] + "'");
        out_ << (o->activeInHierarchy() ? 1 : 0) << '\n';
    }
    out_.flush();
}

}  // namespace rm
