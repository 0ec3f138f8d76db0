// UI script lines for interruptions and game controllers: what parses, what is refused, and that
// a run reaches the same input and focus paths the platform uses. Also a byte-order mark before
// line 1, and random button taps that skip hidden, disabled and excepted buttons.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/platform/app_focus.h"
#include "engine/script/script_values.h"
#include "engine/script/ui_script.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/ui_test_util.h"
#include "tests/support/engine_fixture.h"

namespace rm::test {
namespace {

// A refused line throws ScriptError from here, before there is a runner, so a refusal shows
// without running a frame.
std::vector<ScriptCommand> parse(const std::string& text) {
    std::istringstream in(text);
    return parseUiScript(in);
}

TEST(UiScriptParse, FocusAndPadLines) {
    // The refused lines cover a wrong value, a missing word and an unknown name. "pad axis LeftX
    // fast" names a good axis and fails on the number alone.
    const struct {
        const char* line;
        bool valid;
    } cases[] = {{"focus lost", true},          {"focus gained", true},        {"focus away", false},
                 {"focus", false},              {"pad down A", true},          {"pad up start", true},
                 {"pad down DpadLeft", true},   {"pad down Z", false},         {"pad press A", false},
                 {"pad axis LeftX -0.5", true}, {"pad axis RightY 1", true},   {"pad axis Trigger 1", false},
                 {"pad axis LeftX fast", false}, {"pad axis LeftX", false},    {"pad down", false}};
    for (const auto& c : cases) {
        if (c.valid)
            EXPECT_NO_THROW(parse(c.line)) << c.line;
        else
            EXPECT_THROW(parse(c.line), ScriptError) << c.line;
    }
}

class UiScriptRun : public EngineFixture {};

TEST_F(UiScriptRun, FocusAndPadReachTheAppFocusAndTheInput) {
    std::ostringstream out;
    // The lines up to the first "frames 1" take effect in one beforeFrame, so a single frame shows
    // the lost focus, the button and the axis together. The rest waits for a later beforeFrame,
    // which lets the checks in between see the first half alone.
    UiScriptRunner runner(parse("focus lost\npad down A\npad axis LeftY -0.8\nframes 1\nfocus gained\npad up A\npad axis LeftY 0.05\nframes 1\n"), out);
    std::vector<bool> reports;
    // Subscribed before the first beforeFrame, so that the loss of focus is reported too. The list
    // must end as false, true: one report for each change.
    AppFocus::of(engine()).changed.subscribe([&](bool focused) { reports.push_back(focused); });

    runner.beforeFrame(engine());
    engine().frame();
    EXPECT_FALSE(AppFocus::of(engine()).focused());
    EXPECT_TRUE(input().padButton(PadButton::A));
    EXPECT_TRUE(input().padButtonDown(PadButton::A));
    EXPECT_FLOAT_EQ(input().padAxis(PadAxis::LeftY), -0.8f);
    EXPECT_TRUE(input().padInUse());

    while (!runner.finished()) {
        runner.beforeFrame(engine());
        engine().frame();
    }
    EXPECT_TRUE(AppFocus::of(engine()).focused());
    EXPECT_FALSE(input().padButton(PadButton::A));
    EXPECT_FLOAT_EQ(input().padAxis(PadAxis::LeftY), 0.0f) << "inside the dead zone";
    EXPECT_EQ(reports, (std::vector<bool>{false, true}));
}

TEST(UiScriptParse, LinesAreCheckedBeforeAnythingRuns) {
    struct Case {
        const char* text;
        const char* error;  // nullptr: accepted
    };
    const Case cases[] = {
        {"\xEF\xBB\xBFprint scene\n", nullptr},
        {"frames 1\n\xEF\xBB\xBFprint scene\n", "line 2"},  // a mark is only skipped before line 1
        {"tap any 7\n", nullptr},
        {"tap any 7 except Quit Yes\n", nullptr},
        {"tap any -1\n", "whole number"},
        {"tap any 3 Quit\n", "usage: tap any N [except NAME...]"},
        {"tap\n", "usage: tap NAME"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        if (!c.error) {
            EXPECT_NO_THROW(parse(c.text));
            continue;
        }
        try {
            parse(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const ScriptError& e) {
            // Only part of the message is compared, enough to tell a usage error from a number
            // error or to find the line it names.
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
    // The mark's three bytes must be dropped, not kept as part of the first word, which the check
    // for no exception above would not show.
    EXPECT_EQ(parse("\xEF\xBB\xBFprint scene\n").at(0).words.at(0), "print");
}

class UiScriptTaps : public EngineFixture {
protected:
    UiScriptTaps() { UiSystem::install(engine()); }
    // The cap ends a script that never finishes. The loop can stop for either reason, so callers
    // check finished() afterwards.
    void run(UiScriptRunner& script, int maxFrames) {
        for (int i = 0; i < maxFrames && !script.finished(); ++i) {
            script.beforeFrame(engine());
            frames(1);
        }
    }
    std::ostringstream out_;
};

TEST_F(UiScriptTaps, TapAnyReachesOnlyVisibleInteractableButtonsNotExcepted) {
    GameObject& canvas = makeCanvas(world());
    int quit = 0, hidden = 0, disabled = 0, play = 0;
    makeButton(world(), canvas, "Quit", {300, 300}, {200, 200}, quit);
    makeButton(world(), canvas, "Hidden", {600, 300}, {200, 200}, hidden).gameObject().setActive(false);
    makeButton(world(), canvas, "Disabled", {900, 300}, {200, 200}, disabled).interactable = false;
    makeButton(world(), canvas, "Play", {1200, 300}, {200, 200}, play);
    std::string text;
    // Twelve lines, numbered 0 to 11, with one button left to hit. A tap that strays leaves play
    // below 12, even if the button it landed on counts nothing.
    for (int n = 0; n < 12; ++n) text += "tap any " + std::to_string(n) + " except Quit\n";
    UiScriptRunner script(parse(text), out_);
    run(script, 200);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(play, 12);
    EXPECT_EQ(quit + hidden + disabled, 0);
}

TEST_F(UiScriptTaps, TapAnyOnAScreenWithoutButtonsDoesNothing) {
    UiScriptRunner script(parse("tap any 5\nprint scene\n"), out_);
    run(script, 10);
    EXPECT_TRUE(script.finished());
    // The newline comes from the print line, so the script went on past the tap that found no
    // button.
    EXPECT_EQ(out_.str(), "\n");
}

}  // namespace
}  // namespace rm::test

namespace rm::test {
namespace {

TEST_F(UiScriptRun, AValueTheGameAddedPrintsAndAnUnknownOneIsRefusedBeforeRunning) {
    int reads = 0;
    // The count goes up with each read, so the output tells how often the value was read and in
    // what order.
    addScriptValue("test_answer", [&reads](Engine&) { return "42 " + std::to_string(++reads); });
    // The first line is valid, yet the whole text is refused, so an unknown name cannot surface
    // halfway through a run.
    EXPECT_THROW(parse("frames 1\nprint test_unknown\n"), ScriptError);
    EXPECT_THROW(parse("print test_answer extra\n"), ScriptError);
    std::ostringstream out;
    // The prints must give 1 and 2, which holds only if neither this parse nor the refused one
    // above called the reader.
    UiScriptRunner runner(parse("print test_answer\nframes 1\nprint test_answer\n"), out);
    while (!runner.finished()) {
        runner.beforeFrame(engine());
        engine().frame();
    }
    EXPECT_EQ(out.str(), "42 1\n42 2\n") << "read when the line runs, not when it is parsed";
}

}  // namespace
}  // namespace rm::test
