// The on-screen stick: values from finger positions, keys on desktop, and the objects it drives.
#include <gtest/gtest.h>

#include "engine/kit/virtual_joystick.h"
#include "engine/math/space.h"
#include "engine/ui/tap.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/ui_test_util.h"
#include "tests/support/engine_fixture.h"

namespace rm::test {
namespace {

// Centre at (300, 700) reference units, radius 100: the window is 1920x1080, so units are pixels.
constexpr glm::vec2 kCentre{300, 700};

class KitJoystick : public EngineFixture {
protected:
    KitJoystick() {
        engine().screen() = Screen{1920, 1080};
        UiSystem::install(engine());
        canvas = &makeCanvas(world());
        stick = &makeVirtualJoystick(world(), *canvas, "Stick", {0, 0}, kCentre, 100);
        frames(1);
    }
    GameObject* canvas;
    VirtualJoystick* stick;
};

// The offset is in screen pixels with y down, while the expected y is positive upwards, so the two
// have opposite signs.
struct TouchCase {
    const char* name;
    glm::vec2 offset;  // from the centre, screen pixels (y down)
    float x, y;
};
// GoogleTest finds this by argument type and prints the case name in failure messages in place of
// the raw bytes of the struct.
void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.name; }


// Adds the parameter in a subclass, so the plain tests on KitJoystick still run once each.
class KitJoystickTouch : public KitJoystick, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(KitJoystickTouch, ValueFollowsTheFinger) {
    const TouchCase& c = GetParam();
    // The finger lands at the centre and slides: it keeps driving the stick outside its rect.
    input().queueTouchDown(3, kCentre);
    // The landing gets a frame of its own, so the stick takes the finger at its centre before the
    // finger moves away.
    frames(1);
    input().queueTouchMove(3, kCentre + c.offset);
    frames(1);
    EXPECT_NEAR(stick->x(), c.x, 1e-4);
    EXPECT_NEAR(stick->y(), c.y, 1e-4);
    EXPECT_TRUE(stick->held());
    // Relies on the knob being the stick's first child.
    GameObject& knob = stick->gameObject().transform().child(0).gameObject();
    // The knob sits at the reported value times the radius of 100, not at the raw finger position.
    // For the finger at (300, 400) it stops at (60, 80), and inside the dead zone it stays in the
    // middle.
    EXPECT_NEAR(knob.getComponent<RectTransform>()->anchoredPosition.x, c.x * 100, 1e-3);
    EXPECT_NEAR(knob.getComponent<RectTransform>()->anchoredPosition.y, -c.y * 100, 1e-3);

    input().queueTouchUp(3, kCentre + c.offset);
    frames(1);
    EXPECT_EQ(stick->x(), 0.0f);
    EXPECT_EQ(stick->y(), 0.0f);
    EXPECT_FALSE(stick->held());
}

INSTANTIATE_TEST_SUITE_P(
    Kit, KitJoystickTouch,
    ::testing::Values(TouchCase{"centre", {0, 0}, 0, 0},
                      TouchCase{"right_edge", {100, 0}, 1, 0},
                      TouchCase{"half_left", {-50, 0}, -0.5f, 0},
                      TouchCase{"top_edge_is_up", {0, -100}, 0, 1},
                      TouchCase{"down", {0, 60}, 0, -0.6f},
                      TouchCase{"beyond_the_rim_clamps", {300, 400}, 0.6f, -0.8f},
                      TouchCase{"inside_dead_zone", {6, -6}, 0, 0},
                      TouchCase{"just_past_dead_zone", {11, 0}, 0.11f, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KitJoystick, AFingerLandingOutsideTheRectIsNotTheSticks) {
    // 150 pixels out is past the radius of 100. The finger then slides to 50, well inside, but who
    // owns a finger is settled where it lands.
    input().queueTouchDown(1, kCentre + glm::vec2(150, 0));
    frames(1);
    input().queueTouchMove(1, kCentre + glm::vec2(50, 0));
    frames(1);
    EXPECT_FALSE(stick->held());
    EXPECT_EQ(stick->x(), 0.0f);
}

TEST_F(KitJoystick, KeysDriveItOnDesktopPerScheme) {
    struct Case {
        KeyScheme scheme;
        std::vector<Key> held;
        float x, y;
    };
    // Two keys on different axes give full value on both, (1, -1), with no shortening of the
    // diagonal as there is for a finger. Opposite keys cancel to 0.
    const Case cases[] = {
        {KeyScheme::Both, {Key::W}, 0, 1},
        {KeyScheme::Both, {Key::Left}, -1, 0},
        {KeyScheme::Both, {Key::D, Key::Down}, 1, -1},
        {KeyScheme::Both, {Key::A, Key::D}, 0, 0},
        {KeyScheme::Wasd, {Key::Up, Key::Right}, 0, 0},
        {KeyScheme::Wasd, {Key::S}, 0, -1},
        {KeyScheme::Arrows, {Key::W}, 0, 0},
        {KeyScheme::Arrows, {Key::Right, Key::Up}, 1, 1},
    };
    for (const Case& c : cases) {
        stick->keyScheme = c.scheme;
        for (Key k : c.held) input().queueKey(k, true);
        frames(1);
        EXPECT_EQ(stick->x(), c.x) << "scheme " << static_cast<int>(c.scheme) << ", " << keyName(c.held[0]);
        EXPECT_EQ(stick->y(), c.y) << "scheme " << static_cast<int>(c.scheme) << ", " << keyName(c.held[0]);
        // Keys stay down until released, so each case lets go and runs a frame before the next one
        // sets its own.
        for (Key k : c.held) input().queueKey(k, false);
        frames(1);
    }
    stick->useKeys = false;
    input().queueKey(Key::W, true);
    frames(1);
    EXPECT_EQ(stick->y(), 0.0f);
}

TEST_F(KitJoystick, DrivesItsTargetsByTheirMotionKindInGameTime) {
    GameObject& car = world().createObject("Car");
    GameObject& robot = world().createObject("Robot");
    stick->setXTarget(&car);
    stick->setYTarget(&robot);
    stick->xMotion = MotionKind::TurnAboutVertical;
    stick->yMotion = MotionKind::MoveForward;
    stick->turnRate = 90;
    stick->moveSpeed = 4;
    // Turned so that moving forward shows up as x alone; a move along the world's z axis would
    // fail the z check.
    robot.transform().setRotation(yawRotation(90));  // facing +X

    input().queueKey(Key::D, true);
    input().queueKey(Key::W, true);
    // One second at full value turns the car 90 degrees and moves the robot 4 units. The robot's
    // tolerance of 0.1 is a little more than one frame's travel, 4 x 0.02 = 0.08.
    seconds(1.0);
    EXPECT_NEAR(yawOf(car.transform().rotation()), 90, 0.5);
    EXPECT_NEAR(car.transform().position().x, 0, 1e-5);
    EXPECT_NEAR(robot.transform().position().x, 4, 0.1);
    EXPECT_NEAR(robot.transform().position().z, 0, 1e-4);

    engine().time().timeScale = 0;
    const glm::vec3 held = robot.transform().position();
    // Both keys are still down, so only the stopped game time holds the robot in place.
    seconds(0.5);
    EXPECT_EQ(robot.transform().position(), held);

    // SetSpeed hands the value on, scaled, to a sink and a callback; zero once released.
    engine().time().timeScale = 1;
    // Starts at a value the stick would not write here, so both the 4 and the later 0 prove a
    // write. The stick holds a pointer to it and the callback a reference to heard, so both must
    // outlive the frames that use them.
    float sink = -1;
    std::vector<float> heard;
    stick->yMotion = MotionKind::SetSpeed;
    stick->speedSink = &sink;
    stick->onSpeed = [&heard](float v) { heard.push_back(v); };
    frames(1);
    EXPECT_FLOAT_EQ(sink, 4);
    // Fatal on failure, since back() on an empty vector is undefined.
    ASSERT_FALSE(heard.empty());
    EXPECT_FLOAT_EQ(heard.back(), 4);
    input().queueKey(Key::W, false);
    frames(1);
    EXPECT_FLOAT_EQ(sink, 0);
}

TEST_F(KitJoystick, HidingTheStickDropsItsFingerAndValue) {
    input().queueTouchDown(2, kCentre + glm::vec2(80, 0));
    frames(1);
    // Makes sure the finger really holds the stick, at 0.8, or the zeros below would prove
    // nothing.
    ASSERT_GT(stick->x(), 0.5f);
    canvas->getComponent<Canvas>()->setEnabled(false);
    frames(1);
    EXPECT_EQ(stick->x(), 0.0f);
    EXPECT_FALSE(stick->held());
    // Shown again while the same finger is still down, the stick does not pick it back up.
    canvas->getComponent<Canvas>()->setEnabled(true);
    // Would read 0.9 if the stick took the finger back; a new touch down is needed for that.
    input().queueTouchMove(2, kCentre + glm::vec2(90, 0));
    frames(1);
    EXPECT_EQ(stick->x(), 0.0f);
}

}  // namespace
}  // namespace rm::test
