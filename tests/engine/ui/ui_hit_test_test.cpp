// Routing of fingers to buttons: the top-most interactable, visible button takes the tap, holds
// the finger captured and clicks on release over itself.
#include <gtest/gtest.h>

#include <functional>

#include "engine/kit/virtual_joystick.h"
#include "engine/ui/tap.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/ui_test_util.h"
#include "tests/support/engine_fixture.h"

namespace rm::test {
namespace {

// Checks which button or joystick receives a finger and when a press becomes a click. Buttons are
// placed in reference coordinates, and px() turns the same coordinates into the pixels that
// touches use. Touches are queued first and take effect when a frame runs, so the tests run frames
// between queuing a touch and checking its result. Click handlers add to local counters, which
// show who got the tap.
class UiHitTest : public EngineFixture {
protected:
    UiHitTest() { ui = &UiSystem::install(engine()); }
    glm::vec2 px(glm::vec2 reference) { return referenceToPixel(engine().screen(), reference); }
    UiSystem* ui;
};

struct OverlapCase {
    const char* name;
    // Runs once both buttons exist and before the first frame, so each case changes the scene
    // ahead of the tap.
    std::function<void(GameObject& canvas, Button& lower, Button& upper)> arrange;
    int lowerClicks;
    int upperClicks;
};
// Found by GoogleTest through the type's namespace, so a failure shows the case name instead of
// the raw bytes of the struct.
void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }


class UiHitTestOverlap : public UiHitTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(UiHitTestOverlap, TapGoesToTheTopMostTakingButton) {
    GameObject& canvas = makeCanvas(world());
    int lower = 0, upper = 0;
    Button& a = makeButton(world(), canvas, "Lower", {400, 400}, {300, 300}, lower);
    Button& b = makeButton(world(), canvas, "Upper", {450, 450}, {300, 300}, upper);
    GetParam().arrange(canvas, a, b);
    frames(1);
    // Lower covers 250 to 550 and Upper 300 to 600 on both axes, so this point is inside both and
    // the order or state of the buttons decides.
    tapAt(engine(), px({420, 420}));
    EXPECT_EQ(lower, GetParam().lowerClicks);
    EXPECT_EQ(upper, GetParam().upperClicks);
}

INSTANTIATE_TEST_SUITE_P(
    Ui, UiHitTestOverlap,
    ::testing::Values(
        OverlapCase{"last_drawn_wins", [](GameObject&, Button&, Button&) {}, 0, 1},
        OverlapCase{"upper_not_interactable",
                    [](GameObject&, Button&, Button& u) { u.interactable = false; }, 1, 0},
        OverlapCase{"upper_hidden",
                    [](GameObject&, Button&, Button& u) { u.gameObject().setActive(false); }, 1, 0},
        OverlapCase{"upper_component_disabled",
                    [](GameObject&, Button&, Button& u) { u.setEnabled(false); }, 1, 0},
        OverlapCase{"both_unreachable",
                    [](GameObject&, Button& l, Button& u) {
                        l.interactable = false;
                        u.gameObject().setActive(false);
                    },
                    0, 0},
        OverlapCase{"upper_in_hidden_panel",
                    [](GameObject& canvas, Button&, Button& u) {
                        GameObject& panel = canvas.world().createObject("Panel", &canvas);
                        // The button itself stays active and interactable. Being under an inactive
                        // parent has to be enough to take it out of the running.
                        u.transform().setParent(&panel.transform());
                        panel.setActive(false);
                    },
                    1, 0},
        OverlapCase{"canvas_sort_order_beats_creation_order",
                    [](GameObject& canvas, Button&, Button& u) {
                        // Created last but sorted at -1, this canvas is drawn behind the first
                        // one, so Lower ends up on top and gets the click.
                        GameObject& back = makeCanvas(canvas.world(), "Back", -1);
                        u.transform().setParent(&back.transform());
                    },
                    1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiHitTest, PressHoldsTheFingerAndClicksOnlyOnReleaseOverTheButton) {
    GameObject& canvas = makeCanvas(world());
    int clicks = 0;
    Button& button = makeButton(world(), canvas, "OnButtonPause", {200, 200}, {200, 200}, clicks);
    Image& image = *button.gameObject().getComponent<Image>();
    frames(1);

    input().queueTouchDown(1, px({200, 200}));
    frames(1);
    // Stops the test here if the touch is missing, since the next line indexes the list.
    ASSERT_EQ(input().touches().size(), 1u);
    EXPECT_TRUE(input().touches()[0].captured);
    EXPECT_TRUE(button.pressed());
    EXPECT_EQ(image.tint(), button.pressedColor);
    // The finger is still down, and a press alone must not click.
    EXPECT_EQ(clicks, 0);

    // Dragged off, it stops looking pressed and stays captured; lifted there, no click.
    input().queueTouchMove(1, px({600, 600}));
    frames(1);
    EXPECT_FALSE(button.pressed());
    EXPECT_TRUE(input().touches()[0].captured);
    // The button covers 100 to 300 on both axes, so 600 is well outside it.
    input().queueTouchUp(1, px({600, 600}));
    frames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(image.tint(), button.normalColor);

    // A finger landing off the button and slid onto it does not press it.
    input().queueTouchDown(2, px({600, 600}));
    frames(1);
    EXPECT_FALSE(input().touches()[0].captured);
    // The finger is lifted over the button, which shows that the place of release is not enough:
    // it must also have landed there.
    input().queueTouchMove(2, px({200, 200}));
    input().queueTouchUp(2, px({200, 200}));
    frames(2);
    EXPECT_EQ(clicks, 0);

    // Finds the button by name and finishes the whole tap before returning, so no frame is needed
    // before the count is checked.
    EXPECT_TRUE(tapObject(engine(), "OnButtonPause"));
    EXPECT_EQ(clicks, 1);
    button.gameObject().setActive(false);
    // An inactive object cannot be tapped, and the result reports that.
    EXPECT_FALSE(tapObject(engine(), "OnButtonPause"));
}

TEST_F(UiHitTest, ButtonAboveAJoystickKeepsTheFingerFromIt) {
    GameObject& canvas = makeCanvas(world());
    VirtualJoystick& stick =
        makeVirtualJoystick(world(), canvas, "Stick", {0, 0}, {300, 700}, 150);
    int clicks = 0;
    // Covers 300 to 420 by 580 to 700. Its centre is 60 right of and 60 above the stick's, about
    // 85 away and so within the stick's 150.
    makeButton(world(), canvas, "Fire", {360, 640}, {120, 120}, clicks);
    frames(1);

    // Landing on the button (which lies over the stick's upper right), the finger is the button's.
    input().queueTouchDown(1, px({360, 640}));
    frames(1);
    // A move of this size would push the stick well off centre if it had taken the finger, so the
    // zeros below are a real test.
    input().queueTouchMove(1, px({420, 580}));
    frames(1);
    EXPECT_EQ(stick.x(), 0.0f);
    EXPECT_EQ(stick.y(), 0.0f);
    EXPECT_FALSE(stick.held());
    input().queueTouchUp(1, px({420, 580}));
    frames(1);

    // Beside the button the same stick does take a finger.
    input().queueTouchDown(2, px({220, 700}));
    frames(1);
    EXPECT_TRUE(stick.held());
    // The finger is 80 left of the stick's centre: -80 / 150 is about -0.53.
    EXPECT_LT(stick.x(), -0.4f);
    // Finger 1 has been lifted, so index 0 is finger 2. The stick holds it without marking it
    // captured, unlike a button.
    EXPECT_FALSE(input().touches()[0].captured);
}

TEST_F(UiHitTest, ThrowingClickHandlerFailsAloneAndTheOthersRun) {
    // Stated before the tap that causes the error. The pattern is anchored at both ends, so it
    // covers the whole message.
    expectError("^Button.onClick.callback: boom$");
    GameObject& canvas = makeCanvas(world());
    int clicks = 0;
    Button& button = makeButton(world(), canvas, "B", {200, 200}, {200, 200}, clicks);
    button.onClick.subscribe([] { throw std::runtime_error("boom"); });
    // Subscribed after the handler that throws, so it runs only if the exception does not end the
    // round. The counter from makeButton adds 1 and this adds 10, giving 11; stopping at the throw
    // would leave 1.
    button.onClick.subscribe([&clicks] { clicks += 10; });
    frames(1);
    EXPECT_TRUE(tapObject(engine(), "B"));
    EXPECT_EQ(clicks, 11);
    EXPECT_TRUE(log().contains(LogLevel::Error, "boom"));
}

}  // namespace
}  // namespace rm::test
