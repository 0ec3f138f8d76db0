/*
 * Turns the argument words into an AppOptions in one left-to-right pass, or throws UsageError at
 * the first word it cannot accept. The loop index is shared: an option that takes a value moves it
 * on, so the value is not read as an option. Range checks run before each narrowing cast. A
 * repeated option overwrites its earlier value.
 */
#include "app/command_line.h"

#include <cmath>

namespace rm {

namespace {

// An empty value is refused rather than read as "the default": `--data-dir "$DIR"` with DIR unset
// must not quietly use the player's real progress.
const std::string& valueOf(const std::vector<std::string>& args, size_t& i) {
    if (i + 1 >= args.size()) throw UsageError(args[i] + " needs a value");
    if (args[i + 1].empty()) throw UsageError(args[i] + " needs a value, got an empty one");
    // Leaves i on the value, so the caller's ++i steps past it; the errors above still name the
    // option because i has not moved yet.
    return args[++i];
}

long long wholeNumber(const std::string& option, const std::string& text) {
    try {
        size_t used = 0;
        long long v = std::stoll(text, &used);
        // stoll stops at the first non-digit, so "12x" gives 12 with used 2 of 3 and is refused.
        // Text it cannot convert, or that overflows, throws and ends in the same UsageError.
        if (used == text.size() && v >= 0 && !text.empty() && text[0] != '+' && text[0] != ' ') return v;
    } catch (const std::exception&) {
    }
    throw UsageError(option + " needs a whole number, got '" + text + "'");
}

// Checked before narrowing, so that 4294967936 is refused instead of wrapping round to 640.
int windowSide(const std::string& text, const std::string& whole) {
    long long v = wholeNumber("--window", text);
    if (v < 64 || v > 16384) throw UsageError("--window size out of range (64 to 16384 a side): " + whole);
    return static_cast<int>(v);
}

}  // namespace

const char* usageText() {
    return "usage: roadmorph [--help] [--headless] [--data-dir DIR] [--window WxH] [--fullscreen]\n"
           "                 [--scene NAME] [--frames N] [--fixed-dt S] [--script FILE]\n"
           "                 [--screenshot PNG] [--log FILE] [--autopilot [novice] [--seed N]]\n"
           "       roadmorph [--data-dir DIR] progress list|get KEY|set KEY VALUE|reset\n";
}

AppOptions parseCommandLine(const std::vector<std::string>& args) {
    AppOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "progress") {
            // Later words are kept unparsed, so --data-dir must come before "progress". With no
            // words after it the list is empty but still set.
            o.progressArgs = std::vector<std::string>(args.begin() + static_cast<long>(i) + 1, args.end());
            return o;
        } else if (a == "--data-dir") {
            o.dataDir = valueOf(args, i);
        } else if (a == "--window") {
            const std::string& v = valueOf(args, i);
            size_t x = v.find('x');
            if (x == std::string::npos) throw UsageError("--window needs WxH, got '" + v + "'");
            // "640x480" splits into "640" and "480"; in "640x480x2" the second part is "480x2",
            // which wholeNumber refuses.
            o.width = windowSide(v.substr(0, x), v);
            o.height = windowSide(v.substr(x + 1), v);
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--scene") {
            o.scene = valueOf(args, i);
        } else if (a == "--frames") {
            o.frames = wholeNumber("--frames", valueOf(args, i));
        } else if (a == "--fixed-dt") {
            const std::string& v = valueOf(args, i);
            try {
                size_t used = 0;
                o.fixedDt = std::stod(v, &used);
                // The isfinite test is what stops NaN, which passes both comparisons. The empty
                // UsageError is itself a std::exception, so the catch below replaces it with the
                // full message.
                if (used != v.size() || !std::isfinite(o.fixedDt) || o.fixedDt <= 0 || o.fixedDt > 1)
                    throw UsageError("");
            } catch (const std::exception&) {
                throw UsageError("--fixed-dt needs seconds between 0 and 1, got '" + v + "'");
            }
        } else if (a == "--script") {
            o.scriptPath = valueOf(args, i);
        } else if (a == "--screenshot") {
            o.screenshotPath = valueOf(args, i);
        } else if (a == "--log") {
            o.logPath = valueOf(args, i);
        } else if (a == "--autopilot") {
            o.autopilot = true;
            // The skill word is optional, so it is only peeked at; anything else stays for the
            // next pass.
            if (i + 1 < args.size() && args[i + 1] == "novice") {
                o.noviceAutopilot = true;
                ++i;
            }
        } else if (a == "--seed") {
            const std::string& v = valueOf(args, i);
            const long long seed = wholeNumber("--seed", v);
            if (seed > 0xffffffffLL) throw UsageError("--seed out of range (0 to 4294967295): " + v);
            o.seed = static_cast<uint32_t>(seed);
        } else if (a == "--help" || a == "-h") {
            o.help = true;
            return o;
        } else {
            throw UsageError("unknown option '" + a + "'");
        }
    }
    return o;
}

}  // namespace rm
