// Reading UI scripts: numbers are checked when the script is read, so a script that parses runs.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/script/ui_script.h"

namespace rm::test {
namespace {

std::vector<ScriptCommand> parse(const std::string& text) {
    std::istringstream in(text);
    return parseUiScript(in);
}

TEST(UiScriptParse, KeepsTheNumbersOfEachCommand) {
    auto commands = parse("# a comment\n\nwait 0.5\nframes 12\ntapxy 960 540.5\naxis horizontalTouch -1\r\n"
                          "pad axis LeftX 0.25\n");
    ASSERT_EQ(commands.size(), 5u);
    EXPECT_EQ(commands[0].line, 3);
    EXPECT_EQ(commands[0].numbers, std::vector<double>{0.5});
    EXPECT_EQ(commands[1].count, 12);
    EXPECT_EQ(commands[2].numbers, (std::vector<double>{960, 540.5}));
    EXPECT_EQ(commands[3].line, 6);
    EXPECT_EQ(commands[3].numbers, std::vector<double>{-1});
    EXPECT_EQ(commands[4].numbers, std::vector<double>{0.25});
}

TEST(UiScriptParse, ABadNumberStopsTheScriptAtItsLine) {
    // 1e999 overflows a double, while 1e39 and 1e300 fit a double but not a float, so the range
    // check has to be the narrower one. Trailing text (2s), hexadecimal and fractions of a frame
    // are refused as well.
    const char* bad[] = {
        "wait -1",       "wait soon",   "wait 1e999",   "wait nan",  "wait inf",  "wait 2s",
        "frames 1.5",    "frames -3",   "frames 99999999999999999999", "frames", "frames 0x10",
        "tapxy 1 x",     "tapxy 1e300 2", "axis horizontalTouch 1e39", "axis horizontalTouch",
        "pad axis LeftX 1e39",
    };
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        try {
            // A good line goes first, so that the reported line has to be 2 and cannot be a
            // default or a fixed 1.
            parse(std::string("frames 1\n") + line + "\n");
            ADD_FAILURE() << "parsed";
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.line(), 2);
        }
    }
}

}  // namespace
}  // namespace rm::test
