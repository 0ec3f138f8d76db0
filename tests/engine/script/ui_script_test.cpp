// UI script lines for interruptions and game controllers: what parses, what is refused, and that
// a run reaches the same input and focus paths the platform uses.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/platform/app_focus.h"
#include "engine/script/ui_script.h"
#include "tests/support/engine_fixture.h"

namespace rm::test {
namespace {

std::vector<ScriptCommand> parse(const std::string& text) {
    std::istringstream in(text);
    return parseUiScript(in);
}

TEST(UiScriptParse, FocusAndPadLines) {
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
    UiScriptRunner runner(parse("focus lost\npad down A\npad axis LeftY -0.8\nframes 1\nfocus gained\npad up A\npad axis LeftY 0.05\nframes 1\n"), out);
    std::vector<bool> reports;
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

}  // namespace
}  // namespace rm::test
