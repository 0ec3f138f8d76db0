// Scripted fingers and the position prints: the shapes the parser accepts and refuses, a drag
// that lands, moves along its line over its time and lifts, several fingers at once, and
// `print position` / `print yaw` of the first active object of a name.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/kit/touch_drag_area.h"
#include "engine/math/interpolation.h"
#include "engine/math/space.h"
#include "engine/script/ui_script.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/ui_test_util.h"
#include "tests/support/engine_fixture.h"

namespace rm::test {
namespace {

// Feeds the parser one line at a time and checks either that it is accepted or that the message
// names what is wrong. The limits sit side by side in the table: a drag may last 0 seconds but not
// -1, finger 99 is accepted and 100 is refused. A fractional finger such as 1.5 gets the same
// message as one out of range.
TEST(UiScriptFingers, ParserAcceptsTheShapesAndNamesTheFault) {
    struct Case {
        const char* line;
        const char* fault;  ///< fragment of the message, nullptr when the line is good
    };
    for (const Case& c : {Case{"drag 10 20 300 20 0.5", nullptr}, Case{"drag 10 20 300 20 0", nullptr},
                          Case{"touch down 0 100 200", nullptr}, Case{"touch move 99 1.5 2", nullptr},
                          Case{"touch up 3 0 0", nullptr}, Case{"print position PlayerRobot", nullptr},
                          Case{"print yaw cars0", nullptr}, Case{"drag 10 20 300 20", "usage: drag"},
                          Case{"drag 10 20 x 20 1", "five numbers"}, Case{"drag 1 2 3 4 -1", "non-negative"},
                          Case{"touch press 0 1 2", "down, move or up"}, Case{"touch down 100 1 2", "0 to 99"},
                          Case{"touch down 1.5 1 2", "0 to 99"}, Case{"touch down 0 1", "usage: touch"},
                          Case{"touch down 0 a 2", "two numbers"}, Case{"print position", "usage: print position"},
                          Case{"print yaw a b", "usage: print position"}}) {
        std::istringstream in(c.line);
        // Good lines leave the loop here, because the search below would build its pattern from a
        // null pointer.
        if (!c.fault) {
            EXPECT_NO_THROW(parseUiScript(in)) << c.line;
            continue;
        }
        // Caught by hand rather than with EXPECT_THROW, since the text of the message is checked
        // and not just its type.
        try {
            parseUiScript(in);
            ADD_FAILURE() << c.line << " was accepted";
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << c.line << ": " << e.what();
        }
    }
}

class ScriptFingers : public EngineFixture {
protected:
    ScriptFingers() {
        // At this size a rect centred on {960, 540} and sized {1920, 1080} covers the whole
        // screen, so script coordinates can be compared directly with the rects in the tests.
        engine().screen() = Screen{1920, 1080};  // reference pixels are window pixels
        UiSystem::install(engine());
        canvas = &makeCanvas(world());
    }
    /// Runs the script to its end, frame by frame, calling `each` after every frame.
    template <class F>
    std::string run(const std::string& script, F each) {
        std::istringstream in(script);
        std::ostringstream out;
        UiScriptRunner runner(parseUiScript(in), out);
        // The guard ends a script that never finishes after 1000 frames, so the expectation below
        // fails instead of the test hanging. The runner goes before the frame so that the frame
        // sees the input it produced, and `each` then reads the result.
        for (int guard = 0; guard < 1000 && !runner.finished(); ++guard) {
            runner.beforeFrame(engine());
            frames(1);
            each();
        }
        EXPECT_TRUE(runner.finished());
        return out.str();
    }
    GameObject* canvas;
};

TEST_F(ScriptFingers, ADragMovesOneFingerAlongItsLineOverItsTime) {
    TouchDragArea& pad = makeRect(world(), *canvas, "Pad", {960, 540}, {1920, 1080}).addComponent<TouchDragArea>();
    glm::vec2 moved{0};
    int framesDragging = 0;
    // The pad reports movement per frame, so the whole path is the sum: 700 - 100 = 600 across and
    // 200 - 500 = -300 down. The tolerance absorbs the rounding of adding many small float steps.
    run("drag 100 500 700 200 0.4\n", [&] {
        moved += pad.delta();
        framesDragging += pad.dragging() ? 1 : 0;
    });
    EXPECT_NEAR(moved.x, 600, 1e-3);
    EXPECT_NEAR(moved.y, -300, 1e-3);
    EXPECT_NEAR(framesDragging, 20, 1) << "0.4 s at 0.02 s a frame";
    EXPECT_FALSE(pad.dragging()) << "the finger lifted";
}

TEST_F(ScriptFingers, TouchesHoldSeveralFingersAtOnce) {
    // The two pads split the screen at x = 960, so finger 0 at x 200 lands on the left one and
    // finger 1 at x 1500 on the right one.
    TouchDragArea& left = makeRect(world(), *canvas, "Left", {480, 540}, {960, 1080}).addComponent<TouchDragArea>();
    TouchDragArea& right = makeRect(world(), *canvas, "Right", {1440, 540}, {960, 1080}).addComponent<TouchDragArea>();
    glm::vec2 leftMoved{0}, rightMoved{0};
    bool both = false;
    // Each `frames 1` puts down, move and up into separate frames. The fingers lift where they
    // last moved to, so the only travel is one step of 60 pixels for each, small enough in whole
    // numbers to compare exactly below.
    run("touch down 0 200 500\ntouch down 1 1500 500\nframes 1\n"
        "touch move 0 260 500\ntouch move 1 1500 440\nframes 1\n"
        "touch up 0 260 500\ntouch up 1 1500 440\nframes 1\n",
        [&] {
            leftMoved += left.delta();
            rightMoved += right.delta();
            both = both || (left.dragging() && right.dragging());
        });
    EXPECT_TRUE(both);
    EXPECT_EQ(leftMoved, glm::vec2(60, 0));
    EXPECT_EQ(rightMoved, glm::vec2(0, -60));
}

TEST_F(ScriptFingers, PrintsPositionAndYawOfTheFirstActiveObjectOfAName) {
    // The inactive namesake is created first, so a lookup that ignored the active state would
    // print 9.000 three times.
    GameObject& hidden = world().createObject("Box");
    hidden.transform().setPosition({9, 9, 9});
    hidden.setActive(false);
    GameObject& shown = world().createObject("Box");
    shown.transform().setPosition({1.5f, -2, 30.25f});
    shown.transform().setRotation(yawRotation(-45));
    const std::string out = run("print position Box\nprint yaw Box\n", [] {});
    // 1.5, -2 and 30.25 are exact in binary floating point, so the three printed decimals can be
    // compared as text.
    EXPECT_EQ(out.substr(0, out.find('\n')), "1.500 -2.000 30.250");
    const double yaw = std::stod(out.substr(out.find('\n') + 1));
    // Compared as a difference of angles, so -45 and 315 both count as the same yaw.
    EXPECT_NEAR(deltaAngle(static_cast<float>(yaw), -45), 0, 0.01);

    // A name that matches nothing still parses. It is looked up when the command runs, so the
    // error comes from beforeFrame.
    std::istringstream in("print position Nothing\n");
    std::ostringstream sink;
    UiScriptRunner runner(parseUiScript(in), sink);
    EXPECT_THROW(runner.beforeFrame(engine()), ScriptError);
}

}  // namespace
}  // namespace rm::test
