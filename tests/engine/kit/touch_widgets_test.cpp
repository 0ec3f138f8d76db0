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

TEST_F(KitTouchWidgets, StripWritesTheFingerOffsetAndKeys) {
    // Spans x 200..600 with its centre at 400.
    TouchAxisStrip& strip = makeRect(world(), *canvas, "Steer", {400, 900}, {400, 200}).addComponent<TouchAxisStrip>();
    struct Case {
        float x;
        float value;
    };
    for (const Case& c : {Case{400, 0}, Case{600, 1}, Case{300, -0.5f}, Case{500, 0.5f}}) {
        input().queueTouchDown(1, {400, 900});
        frames(1);
        input().queueTouchMove(1, {c.x, 900});
        frames(1);
        EXPECT_NEAR(axis(), c.value, 1e-4) << "at x " << c.x;
        input().queueTouchMove(1, {c.x + 2000, 0});  // dragged far off: clamped
        frames(1);
        EXPECT_EQ(axis(), 1.0f);
        input().queueTouchUp(1, {c.x, 900});
        frames(1);
        EXPECT_EQ(axis(), 0.0f);
    }
    input().queueKey(Key::Q, true);
    frames(1);
    EXPECT_EQ(axis(), -1.0f);
    input().queueKey(Key::Q, false);
    input().queueKey(Key::E, true);
    frames(1);
    EXPECT_EQ(axis(), 1.0f);
    strip.gameObject().setActive(false);
    EXPECT_EQ(axis(), 0.0f);
}

TEST_F(KitTouchWidgets, SwappingStripsInOneFrameKeepsTheShownOnesValue) {
    // Robot and vehicle controls each have a canvas with a strip; the game switches them over.
    Canvas& robot = *canvas->getComponent<Canvas>();
    Canvas& vehicle = *makeCanvas(world(), "VehicleCanvas").getComponent<Canvas>();
    makeRect(world(), robot.gameObject(), "Steer", {400, 900}, {400, 200}).addComponent<TouchAxisStrip>();
    makeRect(world(), vehicle.gameObject(), "Steer", {400, 900}, {400, 200}).addComponent<TouchAxisStrip>();
    vehicle.setEnabled(false);
    input().queueKey(Key::E, true);
    frames(1);
    EXPECT_EQ(axis(), 1.0f);
    // The strip that left lets go of the axis before the one that came writes it.
    robot.setEnabled(false);
    vehicle.setEnabled(true);
    frames(1);
    EXPECT_EQ(axis(), 1.0f);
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
