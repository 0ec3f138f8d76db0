// The touch strip that writes "horizontalTouch" and the drag area that reports finger movement.
#include <gtest/gtest.h>

#include "engine/kit/touch_axis_strip.h"
#include "engine/kit/touch_drag_area.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/ui_test_util.h"
#include "tests/support/engine_fixture.h"

namespace rm::test {
namespace {

class KitTouchWidgets : public EngineFixture {
protected:
    KitTouchWidgets() {
        engine().screen() = Screen{1920, 1080};
        UiSystem::install(engine());
        canvas = &makeCanvas(world());
    }
    float axis() const { return engine_->input().axis("horizontalTouch"); }
    GameObject* canvas;
};

TEST_F(KitTouchWidgets, StripWritesFingerMovementPerFrameAndKeysAtARate) {
    // Spans x 200..600; the screen is at reference size, so a pixel is a reference pixel.
    TouchAxisStrip& strip = makeRect(world(), *canvas, "Steer", {400, 900}, {400, 200}).addComponent<TouchAxisStrip>();
    struct Case {
        float from, to;
        float value;  ///< 3 axis units per reference pixel moved
    };
    for (const Case& c : {Case{400, 400, 0}, Case{400, 410, 30}, Case{300, 250, -150}, Case{500, 1900, 4200}}) {
        input().queueTouchDown(1, {c.from, 900});
        frames(1);
        EXPECT_EQ(axis(), 0.0f) << "a finger that lands has not moved";
        input().queueTouchMove(1, {c.to, 900});
        frames(1);
        EXPECT_NEAR(axis(), c.value, 1e-3) << c.from << " to " << c.to;
        frames(1);
        EXPECT_EQ(axis(), 0.0f) << "a resting finger turns nothing";
        input().queueTouchUp(1, {c.to, 900});
        frames(1);
        EXPECT_EQ(axis(), 0.0f);
    }
    // Keys: 900 units a second of game time, 18 a frame at 0.02 s.
    input().queueKey(Key::Q, true);
    frames(1);
    EXPECT_NEAR(axis(), -18.0f, 1e-3);
    input().queueKey(Key::Q, false);
    input().queueKey(Key::E, true);
    frames(1);
    EXPECT_NEAR(axis(), 18.0f, 1e-3);
    input().queueKey(Key::E, false);
    // A game controller turns at the same rate: the right stick, else the shoulder buttons.
    input().queuePadAxis(PadAxis::RightX, 0.5f);
    frames(1);
    EXPECT_NEAR(axis(), 9.0f, 1e-3);
    input().queuePadAxis(PadAxis::RightX, 0);
    input().queuePadButton(PadButton::LeftShoulder, true);
    frames(1);
    EXPECT_NEAR(axis(), -18.0f, 1e-3);
    engine().time().timeScale = 0;
    frames(2);  // the rate reads the latest frame's game time
    EXPECT_EQ(axis(), 0.0f) << "held keys stand still while the game is paused";
    engine().time().timeScale = 1;
    strip.gameObject().setActive(false);
    EXPECT_EQ(axis(), 0.0f);
}

TEST_F(KitTouchWidgets, StripMovementIsInReferencePixelsOnAnyScreen) {
    engine().screen() = Screen{960, 540};  // half the reference: a pixel is two reference pixels
    TouchAxisStrip& strip = makeRect(world(), *canvas, "Steer", {400, 900}, {400, 200}).addComponent<TouchAxisStrip>();
    input().queueTouchDown(1, {200, 450});
    frames(1);
    input().queueTouchMove(1, {210, 450});
    frames(1);
    EXPECT_NEAR(axis(), 60.0f, 1e-3);
    strip.sensitivity = 1.5f;  // the player's turn setting scales a finger
    input().queueTouchMove(1, {220, 450});
    frames(1);
    EXPECT_NEAR(axis(), 90.0f, 1e-3);
}

TEST_F(KitTouchWidgets, SwappingStripsInOneFrameKeepsTheShownOnesValue) {
    // Robot and vehicle controls each have a canvas with a strip; the game switches them over.
    Canvas& robot = *canvas->getComponent<Canvas>();
    Canvas& vehicle = *makeCanvas(world(), "VehicleCanvas").getComponent<Canvas>();
    makeRect(world(), robot.gameObject(), "Steer", {400, 900}, {400, 200}).addComponent<TouchAxisStrip>();
    makeRect(world(), vehicle.gameObject(), "Steer", {400, 900}, {400, 200}).addComponent<TouchAxisStrip>();
    vehicle.setEnabled(false);
    frames(1);  // the key rate reads the latest frame's game time: none before the first frame
    input().queueKey(Key::E, true);
    frames(1);
    EXPECT_NEAR(axis(), 18.0f, 1e-3);
    // The strip that left lets go of the axis before the one that came writes it.
    robot.setEnabled(false);
    vehicle.setEnabled(true);
    frames(1);
    EXPECT_NEAR(axis(), 18.0f, 1e-3);
    vehicle.setEnabled(false);
    frames(1);
    EXPECT_EQ(axis(), 0.0f);
}

TEST_F(KitTouchWidgets, DragAreaReportsMovementSinceTheLastFrame) {
    TouchDragArea& area = makeRect(world(), *canvas, "Look", {1400, 500}, {800, 800}).addComponent<TouchDragArea>();
    input().queueTouchDown(4, {1400, 500});
    frames(1);
    EXPECT_EQ(area.delta(), glm::vec2(0));
    EXPECT_TRUE(area.dragging());
    input().queueTouchMove(4, {1410, 490});
    input().queueTouchMove(4, {1420, 495});
    frames(1);
    EXPECT_EQ(area.delta(), glm::vec2(20, -5));
    frames(1);
    EXPECT_EQ(area.delta(), glm::vec2(0));
    input().queueTouchUp(4, {1420, 495});
    frames(2);
    EXPECT_FALSE(area.dragging());

    // A finger landing outside the area moves nothing, even when it slides over it.
    input().queueTouchDown(5, {100, 100});
    frames(1);
    input().queueTouchMove(5, {1400, 500});
    frames(1);
    EXPECT_EQ(area.delta(), glm::vec2(0));
}

}  // namespace
}  // namespace rm::test
