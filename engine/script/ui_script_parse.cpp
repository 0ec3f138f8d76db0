// Parsing UI scripts, apart from running them so that the parser can be exercised (and fuzzed)
// alone.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <istream>
#include <sstream>

#include "engine/input/input.h"
#include "engine/script/ui_script.h"
#include "engine/script/script_values.h"
#include "engine/script/ui_script_pointer.h"

namespace rm {

namespace {

// Splits at whitespace without any quoting, so a name holding a space cannot be written. No word
// comes out empty, which lets parseUiScript read the first character of the first word.
std::vector<std::string> splitWords(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// A finite decimal number that fits a float (axes and positions are floats), the whole word.
bool parseNumber(const std::string& s, double& out) {
    // Needed because strtod on an empty string stops at the start, which is also the end, so the
    // whole-word test below would pass.
    if (s.empty()) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so a stale ERANGE would
    // refuse a good number.
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    // `12x` stops before the x and is refused, as are inf and nan. 1e39 is a finite double but
    // lies above the largest float, about 3.4e38, so it is refused too.
    return end == s.c_str() + s.size() && errno != ERANGE && std::isfinite(out) &&
           std::abs(out) <= std::numeric_limits<float>::max();
}

// A whole non-negative number that fits a long long, the whole word.
bool parseCount(const std::string& s, long long& out) {
    const char* end = s.data() + s.size();
    // from_chars takes no leading plus sign and stops at a dot, so `+3` and `3.5` are refused; a
    // number too large for a long long comes back as an error.
    auto [stop, error] = std::from_chars(s.data(), end, out);
    return error == std::errc() && stop == end && out >= 0;
}

// Demands an exact word count, the verb included, so that later indexing into c.words stays in
// range.
void expectWords(const ScriptCommand& c, size_t count, const char* usage) {
    if (c.words.size() != count) throw ScriptError(c.line, std::string("usage: ") + usage);
}

// Finger ids a script may name in `touch`.
constexpr int kTouchIds = 100;

}  // namespace

bool isPointerCommand(const std::string& verb) { return verb == "drag" || verb == "touch"; }

// Expects a verb that isPointerCommand accepted: anything but drag is checked as touch. c is
// const, so unlike validate it stores nothing, and c.numbers stays empty for these commands.
void validatePointerCommand(const ScriptCommand& c) {
    double v = 0;
    if (c.words[0] == "drag") {
        if (c.words.size() != 6) throw ScriptError(c.line, "usage: drag X1 Y1 X2 Y2 SECONDS");
        for (size_t i = 1; i < 6; ++i)
            if (!parseNumber(c.words[i], v)) throw ScriptError(c.line, "drag needs five numbers, got '" + c.words[i] + "'");
        // v still holds the last word the loop parsed, which is SECONDS; the coordinates may be
        // negative.
        if (v < 0) throw ScriptError(c.line, "drag needs a non-negative number of seconds");
        return;
    }
    if (c.words.size() != 5) throw ScriptError(c.line, "usage: touch down|move|up ID X Y");
    const std::string& how = c.words[1];
    if (how != "down" && how != "move" && how != "up")
        throw ScriptError(c.line, "touch needs down, move or up, got '" + how + "'");
    double id = 0;
    // The id is parsed as a double, so `5.0` passes as 5, while 2.5 fails the floor test and 100
    // the range test.
    if (!parseNumber(c.words[2], id) || id < 0 || id >= kTouchIds || id != std::floor(id))
        throw ScriptError(c.line, "touch needs a finger id from 0 to 99, got '" + c.words[2] + "'");
    if (!parseNumber(c.words[3], v) || !parseNumber(c.words[4], v))
        throw ScriptError(c.line, "touch needs two numbers for X Y");
}

namespace {

// Checks a command's shape so that a bad line fails before anything runs, and keeps its numbers.
void validate(ScriptCommand& c) {
    // Needs at least one word. Parsed values are stored in the order the runner reads them back
    // from c.numbers.
    const std::string& verb = c.words[0];
    double number = 0;
    long long count = 0;
    if (verb == "wait") {
        expectWords(c, 2, "wait SECONDS");
        if (!parseNumber(c.words[1], number) || number < 0)
            throw ScriptError(c.line, "wait needs a non-negative number of seconds, got '" + c.words[1] + "'");
        c.numbers = {number};
    } else if (verb == "frames") {
        expectWords(c, 2, "frames N");
        if (!parseCount(c.words[1], count))
            throw ScriptError(c.line, "frames needs a whole number, got '" + c.words[1] + "'");
        c.count = count;
    } else if (verb == "tap" && c.words.size() >= 3 && c.words[1] == "any") {
        // This branch comes before plain tap and needs three words, so `tap any` alone goes on to
        // the next branch and means an object named any.
        if (!parseCount(c.words[2], count)) throw ScriptError(c.line, "tap any needs a whole number, got '" + c.words[2] + "'");
        // Three words are complete. Four are wrong either way, with a stray word or an `except`
        // that names nothing; `tap any 2 except Quit` has five and passes.
        if (c.words.size() == 4 || (c.words.size() > 4 && c.words[3] != "except"))
            throw ScriptError(c.line, "usage: tap any N [except NAME...]");
        c.count = count;
    } else if (verb == "tap") {
        expectWords(c, 2, "tap NAME | tap any N [except NAME...]");
    } else if (verb == "tapxy") {
        expectWords(c, 3, "tapxy X Y");
        double y = 0;
        if (!parseNumber(c.words[1], number) || !parseNumber(c.words[2], y))
            throw ScriptError(c.line, "tapxy needs two numbers");
        c.numbers = {number, y};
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
        c.numbers = {number};
    } else if (verb == "focus") {
        expectWords(c, 2, "focus lost|gained");
        if (c.words[1] != "lost" && c.words[1] != "gained")
            throw ScriptError(c.line, "focus needs lost or gained, got '" + c.words[1] + "'");
    } else if (verb == "pad") {
        // The size test guards words[1]; a bare `pad` goes to the other branch, where expectWords
        // refuses it.
        if (c.words.size() >= 2 && c.words[1] == "axis") {
            expectWords(c, 4, "pad axis NAME VALUE");
            if (!padAxisFromName(c.words[2])) throw ScriptError(c.line, "unknown pad axis '" + c.words[2] + "'");
            if (!parseNumber(c.words[3], number))
                throw ScriptError(c.line, "pad axis needs a number, got '" + c.words[3] + "'");
            c.numbers = {number};
        } else {
            expectWords(c, 3, "pad down|up BUTTON or pad axis NAME VALUE");
            if (c.words[1] != "down" && c.words[1] != "up")
                throw ScriptError(c.line, "pad needs down, up or axis, got '" + c.words[1] + "'");
            if (!padButtonFromName(c.words[2]))
                throw ScriptError(c.line, "unknown pad button '" + c.words[2] + "'");
        }
    } else if (verb == "print") {
        if (c.words.size() < 2)
            throw ScriptError(c.line, "usage: print scene|timescale|layout|setting KEY|label NAME|active NAME|centre NAME|"
                                      "tagged TAG|where TAG");
        // Built-in names are tested before added values, here and in the runner, so an added value
        // of the same name is never reached.
        const std::string& what = c.words[1];
        if (what == "scene" || what == "timescale" || what == "layout")
            expectWords(c, 2, "print scene|timescale|layout");
        else if (what == "setting" || what == "label" || what == "active" || what == "centre" || what == "tagged" ||
                 what == "where")
            expectWords(c, 3, "print setting KEY|label NAME|active NAME|centre NAME|tagged TAG|where TAG");
        else if (what == "position" || what == "yaw")
            expectWords(c, 3, "print position NAME|yaw NAME");
        else if (findScriptValue(what))
            expectWords(c, 2, ("print " + what).c_str());
        else
            throw ScriptError(c.line, "print cannot show '" + what + "'");
    } else if (isPointerCommand(verb)) {
        validatePointerCommand(c);
    } else {
        throw ScriptError(c.line, "unknown command '" + verb + "'");
    }
}

}  // namespace

std::vector<ScriptCommand> parseUiScript(std::istream& in) {
    std::vector<ScriptCommand> commands;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Editors on some systems start UTF-8 files with a byte-order mark; it is not part of line 1.
        if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        ScriptCommand c;
        c.line = number;
        c.words = splitWords(line);
        // Only a # that opens the first word makes a comment, indented or not. In `frames 3 #
        // note` the # and the note count as words, so the line is refused.
        if (c.words.empty() || c.words[0][0] == '#') continue;
        validate(c);
        commands.push_back(std::move(c));
    }
    return commands;
}

}  // namespace rm
