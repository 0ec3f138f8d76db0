// The animated switcher of the chase-camera level (level 2), through its HUD buttons: its waits,
// the "transformcheck" boolean, the chase camera's presets and the minimap centre. Also the
// wheel spin of the player's models.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/kit/minimap.h"
#include "engine/math/space.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigid_body.h"
#include "game/cameras/smooth_follow.h"
#include "game/cameras/vehicle_camera.h"
#include "game/level/game_play_ui_controller.h"
#include "game/player/car_transformation.h"
#include "game/player/forward.h"
#include "game/player/robot_transformation.h"
#include "game/player/tyrerotate.h"
#include "tests/support/game_fixture.h"

namespace rm::test {
namespace {

// Plays the morph of level 2 through its two HUD buttons and checks what changes at once and what
// changes after the wait. During a morph both forms are hidden, and a separate animated rig takes
// their place with the camera on its reference point. At the end the new form, its controls, the
// minimap centre and the camera preset come in together. A second fixture builds a small scene of
// its own to check the models' components without a level.
class ChaseLevel : public GameFixture {
protected:
    void SetUp() override {
        startLevelPastOpening(2, 2);
        frames(60);  // the robot has landed from its start point
    }
    VehicleCamera& chase() { return object("mc").requireComponent<VehicleCamera>(); }
    CarTransformation& morph() { return object("PlayerController").requireComponent<CarTransformation>(); }
    GameObject& robot() { return object("PlayerRobot"); }
    // Taken from the switcher and not by name, since the car in use depends on the player's
    // selection.
    GameObject& car() { return *morph().car; }
    GameObject& rig() { return object("carTransformation"); }
    GameObject* centre() { return object("mccScript").requireComponent<Minimap>().centerTarget(); }
    // The flag names the form being played towards: false for the car, true for the robot.
    bool turning() { return rig().requireComponent<Animator>().getBool("transformcheck"); }
    void expectPreset(float distance, float height, float angle, const char* when) {
        EXPECT_FLOAT_EQ(chase().distance, distance) << when;
        EXPECT_FLOAT_EQ(chase().height, height) << when;
        EXPECT_FLOAT_EQ(chase().Angle, angle) << when;
    }
};

TEST_F(ChaseLevel, TheChaseCameraAndTheAnimatedSwitcherTakeOver) {
    EXPECT_TRUE(chase().enabled());
    EXPECT_FALSE(object("mc").requireComponent<SmoothFollow>().enabled());
    // Two buttons differ just in the case of one letter. OnCarClick belongs to this switcher,
    // OncarClick to the one used on other levels, and showing both would let two switchers act on
    // the same robot.
    EXPECT_TRUE(active("OnCarClick"));
    EXPECT_FALSE(active("OncarClick"));
    EXPECT_EQ(&car(), RobotTransformation::instance->Car.tryGet()) << "it drives the car in use";
    EXPECT_EQ(chase().target.tryGet(), &robot());
}

TEST_F(ChaseLevel, RobotToCarTakesFiveSecondsAndCarToRobotSix) {
    // A heading other than zero, so that the check on the car's yaw below proves it was handed
    // over.
    robot().transform().setRotation(yawRotation(45));
    tap("OnCarClick");
    glm::vec3 robotAt = robot().transform().position();  // hidden from here on
    EXPECT_FALSE(robot().activeSelf());
    EXPECT_FALSE(active("roboControls"));
    EXPECT_TRUE(rig().activeSelf());
    EXPECT_FALSE(turning());
    EXPECT_EQ(chase().target.tryGet(), &object("camRef"));
    expectPreset(9.09f, 2.8f, 11.52f, "robot to car, at once");
    EXPECT_NEAR(rig().transform().position().y, robotAt.y + 0.5f, 0.05f);

    // Stops just short of five seconds, and the next step goes just past it (4.9 + 0.14 = 5.04),
    // which pins the wait from both sides.
    seconds(4.9);
    EXPECT_FALSE(car().activeSelf());
    seconds(0.14);
    EXPECT_TRUE(car().activeSelf());
    EXPECT_FALSE(rig().activeSelf());
    EXPECT_TRUE(active("CarControls"));
    EXPECT_EQ(centre(), &car());
    EXPECT_EQ(chase().target.tryGet(), &car());
    expectPreset(7.5f, 1, 19.34f, "robot to car, at the end");
    EXPECT_NEAR(yawOf(car().transform().rotation()), 45, 0.5f);
    // The car is out, yet the shared form value still says 1, so code that reads it cannot tell
    // the form on this level.
    EXPECT_EQ(GamePlayUIController::check, 1) << "this switcher writes no shared state";

    // Turns the car away from the 45 degrees the rig was left at. Had the rig copied the car's
    // rotation, the comparison below would show it.
    car().transform().setRotation(yawRotation(120));
    frames(2);
    // Position and rotation are copied before the tap, which hides the car and moves the rig.
    glm::vec3 carAt = car().transform().position();
    glm::quat rigTurn = rig().transform().rotation();
    tap("OnRoboClick2");
    EXPECT_FALSE(car().activeSelf());
    EXPECT_FALSE(active("CarControls"));
    EXPECT_TRUE(turning());
    EXPECT_EQ(chase().target.tryGet(), &object("camRef"));
    // The same numbers as at the end of the way to the car: in this direction the preset changes
    // when the robot appears, not at the tap.
    expectPreset(7.5f, 1, 19.34f, "car to robot, at once: unchanged");
    EXPECT_LT(glm::distance(rig().transform().position(), carAt), 0.05f);
    EXPECT_LT(angleBetween(rig().transform().rotation(), rigTurn), 1e-3f) << "its rotation is not touched";

    // The way back is longer, so the same bracket sits around six seconds: 5.9 + 0.14 = 6.04.
    seconds(5.9);
    EXPECT_FALSE(robot().activeSelf());
    seconds(0.14);
    EXPECT_TRUE(robot().activeSelf());
    EXPECT_TRUE(active("roboControls"));
    EXPECT_EQ(centre(), &robot());
    EXPECT_EQ(chase().target.tryGet(), &robot());
    expectPreset(9.09f, 4.8f, 11.52f, "car to robot, at the end");
    // Unlike the way to the car, the heading is not handed over: the car stood at 120 degrees and
    // the robot comes back at 0.
    EXPECT_NEAR(angleBetween(robot().transform().rotation(), glm::quat(1, 0, 0, 0)), 0, 0.5f) << "facing the world's forward";
}

TEST_F(ChaseLevel, TheTransformationPlaysTowardsTheFormTheBooleanNames) {
    tap("OnCarClick");
    // The animator needs a frame to act on the flag before its state can be read.
    frames(1);
    EXPECT_EQ(rig().requireComponent<Animator>().currentState(), "ToCar");
    // Waits past the five seconds, so the car is out and its button back to the robot can be
    // tapped.
    seconds(5.2);
    tap("OnRoboClick2");
    frames(1);
    EXPECT_EQ(rig().requireComponent<Animator>().currentState(), "ToRobot");
}

// --- the models' own small components --------------------------------------------------------------

class ModelParts : public GameFixture {};

TEST_F(ModelParts, AWheelTurnsItsFixedAmountEveryFramePausedOrNot) {
    loadScene("Wheel", [](Engine& e) {
        GameObject& wheel = e.world().createObject("wheel");
        auto& spin = wheel.addComponent<tyrerotate>();
        // Switches off the second axis, so the turn is about x alone and can be compared with a
        // plain angle: 5 frames of 12 degrees make 60.
        spin.yRotation = 0;
        GameObject& both = e.world().createObject("both");
        both.addComponent<tyrerotate>();
        GameObject& body = e.world().createObject("body");
        body.addComponent<RigidBody>();
        body.addComponent<forward>();
    });
    frames(5);
    GameObject& wheel = object("wheel");
    EXPECT_NEAR(angleBetween(wheel.transform().rotation(), eulerToQuat({60, 0, 0})), 0, 1e-2f);
    // With the clock stopped, five more frames must still add 60 degrees, which shows that the
    // turn counts frames and not time.
    engine().time().timeScale = 0;
    frames(5);
    EXPECT_NEAR(angleBetween(wheel.transform().rotation(), eulerToQuat({120, 0, 0})), 0, 1e-2f);
    // The defaults turn 12 degrees a frame about both own axes.
    glm::quat expected(1, 0, 0, 0);
    // Multiplied up step by step, because turns about two axes do not simply add: ten steps of
    // (12, 12) are not one turn of (120, 120).
    for (int i = 0; i < 10; ++i) expected = expected * eulerToQuat({12, 12, 0});
    EXPECT_NEAR(angleBetween(object("both").transform().rotation(), expected), 0, 1e-2f);
    // The scene does not set this field, so the component must have found the body on its own
    // object.
    EXPECT_EQ(object("body").requireComponent<forward>().rb.tryGet(), object("body").getComponent<RigidBody>());
}

}  // namespace
}  // namespace rm::test
