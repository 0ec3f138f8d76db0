// The switcher the level relies on, in the real "Game_Play" scene: what each switch shows and hides
// at its start and its end in game time, the camera presets, the car in use, the touch turn, the
// sticks and the "RoboTransform" counter.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/kit/virtual_joystick.h"
#include "engine/math/interpolation.h"
#include "engine/math/space.h"
#include "engine/physics/layers.h"
#include "engine/ui/tap.h"
#include "engine/ui/ui_system.h"
#include "game/cameras/smooth_follow.h"
#include "game/frontend/vehicle_selection.h"
#include "game/level/game_play_ui_controller.h"
#include "game/level/progress_keys.h"
#include "game/player/car_drive.h"
#include "game/player/plyer_bullet_controller.h"
#include "game/player/robot_transformation.h"
#include "tests/support/game_fixture.h"

namespace rm::test {
namespace {

class Switching : public GameFixture {
protected:

    RobotTransformation& morph() { return object("PlayerController").requireComponent<RobotTransformation>(); }
    SmoothFollow& follow() { return object("mc").requireComponent<SmoothFollow>(); }
    GameObject& car() { return *morph().Car; }
    GameObject& robot() { return object("PlayerRobot"); }
    GameObject& rig() { return object("roboTransformation"); }
    GameObject* followed() { return follow().target.tryGet(); }
    bool visible(const std::string& name) { return UiSystem::of(engine()).visible(object(name)); }

    /// The robot form at the start of a level, shown and steady.
    void begin() {
        startLevelPastOpening(1, 1);
        frames(20);
    }
    /// Taps the robot-to-car button and lets the switch end.
    void becomeCar() {
        tap("OncarClick");
        seconds(2.6);
    }

    struct Shown {
        bool robot, car, rig, roboControls, carControls, gamePanel;
    };
    void expectShown(const Shown& s, const char* when) {
        EXPECT_EQ(robot().activeSelf(), s.robot) << when;
        EXPECT_EQ(car().activeSelf(), s.car) << when;
        EXPECT_EQ(rig().activeSelf(), s.rig) << when;
        EXPECT_EQ(active("roboControls"), s.roboControls) << when;
        EXPECT_EQ(active("CarControls"), s.carControls) << when;
        EXPECT_EQ(object("gameControls").activeSelf(), s.gamePanel) << when;
    }
};

TEST_F(Switching, RobotToCarTakesTwoAndAHalfSecondsOfGameTime) {
    begin();
    robot().transform().setRotation(yawRotation(30));
    tap("OncarClick");
    EXPECT_EQ(GamePlayUIController::check, 2) << "the flag changes at the start";
    expectShown({false, false, true, true, false, false}, "at the start");
    EXPECT_EQ(followed(), &rig().transform().child(0).gameObject());
    EXPECT_FLOAT_EQ(follow().distance, 10);
    EXPECT_FLOAT_EQ(follow().height, 3.5f);
    EXPECT_TRUE(log().contains(LogLevel::Info, "car"));
    EXPECT_EQ(car().transform().position(), robot().transform().position()) << "the hidden car waits at the robot";

    seconds(2.4);
    expectShown({false, false, true, true, false, false}, "2.4 s in");
    seconds(0.14);
    expectShown({false, true, false, false, true, true}, "2.54 s in");
    EXPECT_EQ(followed(), &car());
    EXPECT_FLOAT_EQ(follow().distance, 9.4f);
    EXPECT_FLOAT_EQ(follow().height, 1.8f);
    EXPECT_NEAR(yawOf(car().transform().rotation()), 30, 0.5f) << "the car takes the robot's heading";
}

TEST_F(Switching, CarToRobotTakesThreeAndAHalfSecondsAndPlaysTheUnfolding) {
    begin();
    becomeCar();
    tap("OnRoboClick");
    EXPECT_EQ(GamePlayUIController::check, 1);
    // The car and its controls stay for the whole switch; the transformation stands in for it.
    expectShown({false, true, true, false, true, false}, "at the start");
    EXPECT_EQ(rig().requireComponent<Animator>().currentState(), "Forward");
    EXPECT_LT(glm::distance(rig().transform().position(), car().transform().position()), 0.5f);
    EXPECT_EQ(followed(), &rig().transform().child(0).gameObject());
    EXPECT_FLOAT_EQ(follow().distance, 3.04f);
    EXPECT_FLOAT_EQ(follow().height, 0.18f);

    seconds(3.4);
    expectShown({false, true, true, false, true, false}, "3.4 s in");
    glm::vec3 rigAt = rig().transform().position();
    seconds(0.14);
    expectShown({true, false, false, true, false, true}, "3.54 s in");
    EXPECT_LT(glm::distance(robot().transform().position(), rigAt), 0.1f);
    EXPECT_EQ(followed(), &robot().transform().child(0).gameObject());
    EXPECT_FLOAT_EQ(follow().distance, 3.04f) << "distance and height stay";
    EXPECT_FLOAT_EQ(follow().height, 0.18f);
}

TEST_F(Switching, APauseHoldsTheSwitchUntilPlayResumes) {
    begin();
    tap("OncarClick");
    seconds(1);
    tap("OnButtonPause");
    seconds(5);
    EXPECT_TRUE(rig().activeSelf());
    EXPECT_FALSE(car().activeSelf());
    tap("OnButtonResumeLevel");
    seconds(1.3);
    EXPECT_FALSE(car().activeSelf()) << "about a second of the switch had passed before the pause";
    seconds(0.3);
    EXPECT_TRUE(car().activeSelf());
    EXPECT_FALSE(rig().activeSelf());
}

TEST_F(Switching, ASecondSwitchDoesNotCancelTheFirst) {
    begin();
    becomeCar();
    tap("OnRoboClick");
    seconds(2);
    morph().OncarClick();  // its button is not on show yet: the handler itself, as a button would call it
    expectShown({false, true, true, true, true, false}, "right after the second call");
    seconds(1.54);  // 3.5 s after the first call: the robot's end steps still run
    expectShown({true, false, false, true, false, true}, "when the first switch ends");
    EXPECT_EQ(followed(), &robot().transform().child(0).gameObject());
    seconds(1.0);  // 2.5 s after the second call
    expectShown({false, true, false, false, true, true}, "when the second switch ends");
    EXPECT_LT(glm::distance(car().transform().position(), robot().transform().position()), 0.05f);
    EXPECT_EQ(followed(), &car());
    EXPECT_EQ(GamePlayUIController::check, 2);
}

TEST_F(Switching, RobotToCarShowsTheTransformationUnmovedFoldingIntoTheCar) {
    begin();
    glm::vec3 before = rig().transform().position();
    morph().OncarClick();
    EXPECT_EQ(rig().transform().position(), before);
    frames(1);
    // The switch requests no state: the transformation object's own machine folds it into the car.
    EXPECT_EQ(rig().requireComponent<Animator>().currentState(), "Backward");
    GameObject& torso = *world().findIncludingInactive("TorsoRig");
    const glm::vec3 standing = torso.transform().localPosition();
    seconds(1.2);
    const glm::vec3 folding = torso.transform().localPosition();
    seconds(1.2);
    const glm::vec3 folded = torso.transform().localPosition();
    EXPECT_GT(glm::distance(standing, folding), 0.1f) << "half way through, the robot is folding";
    // The chase level's transformation object is built folded: the car's pose.
    const glm::vec3 carPose = world().findIncludingInactive("TorsoChase")->transform().localPosition();
    EXPECT_GT(glm::distance(standing, carPose), 0.3f);
    EXPECT_LT(glm::distance(folded, carPose), 0.05f) << "near the end it is a car";
    seconds(0.1);
    EXPECT_FALSE(rig().activeSelf());
    EXPECT_TRUE(car().activeSelf());

    // Back to the robot and to the car again: the fold plays from its opening hold once more.
    morph().OnRoboClick();
    seconds(3.6);
    morph().OncarClick();
    frames(1);
    Animator& anim = rig().requireComponent<Animator>();
    EXPECT_EQ(anim.currentState(), "Backward");
    EXPECT_LT(anim.stateTime(), 0.2f);
}

TEST_F(Switching, EverySwitchToRobotCountsEvenInRobotForm) {
    begin();
    ASSERT_EQ(key(keys::RoboTransform), 0);
    morph().OnRoboClick();
    EXPECT_EQ(key(keys::RoboTransform), 1) << "fresh install";
    morph().OnRoboClick();
    EXPECT_EQ(key(keys::RoboTransform), 2);
    morph().OncarClick();
    EXPECT_EQ(key(keys::RoboTransform), 2);
}

TEST_F(Switching, TheSticksGoToTheFormBeingSwitchedTo) {
    begin();
    CarDrive& drive = car().requireComponent<CarDrive>();
    // Walking: the robot's stick moves the robot through its transform.
    glm::vec3 start = robot().transform().position();
    input().queueKey(Key::W, true);
    seconds(1);
    input().queueKey(Key::W, false);
    frames(1);
    EXPECT_GT(glm::distance(start, robot().transform().position()), 5.0f);

    becomeCar();
    EXPECT_EQ(drive.stick.tryGet(), &object("joystick2").requireComponent<VirtualJoystick>());
    morph().OnRoboClick();
    EXPECT_EQ(drive.stick.tryGet(), nullptr) << "the car no longer answers its stick during the switch";
}

TEST_F(Switching, TheTouchStripTurnsTheCurrentFormByATenthOfADegreeAFrame) {
    begin();
    float before = yawOf(robot().transform().rotation());
    input().overrideAxis("horizontalTouch", 1);
    frames(10);
    EXPECT_NEAR(deltaAngle(before, yawOf(robot().transform().rotation())), 1.0f, 0.01f);

    // Paused the turn still applies, as it does not follow the frame time.
    tap("OnButtonPause");
    before = yawOf(robot().transform().rotation());
    frames(10);
    EXPECT_NEAR(deltaAngle(before, yawOf(robot().transform().rotation())), 1.0f, 0.01f);
    tap("OnButtonResumeLevel");

    // Any flag but 1 turns the car, shown or not.
    GamePlayUIController::check = 2;
    float carBefore = yawOf(car().transform().rotation());
    before = yawOf(robot().transform().rotation());
    input().overrideAxis("horizontalTouch", -1);
    frames(5);
    EXPECT_NEAR(deltaAngle(carBefore, yawOf(car().transform().rotation())), -0.5f, 0.01f);
    EXPECT_NEAR(deltaAngle(before, yawOf(robot().transform().rotation())), 0.0f, 0.01f);

    input().overrideAxis("horizontalTouch", 0);
    carBefore = yawOf(car().transform().rotation());
    frames(5);
    EXPECT_NEAR(deltaAngle(carBefore, yawOf(car().transform().rotation())), 0.0f, 1e-4f);
}

TEST_F(Switching, ASlideOnTheStripTurnsTheFormByItsLength) {
    // Through the real strip: 4 axis units per reference pixel, a tenth of a degree per unit.
    begin();
    const Screen& screen = engine().screen();
    const float middle = 540.0f * screen.width / screen.height;  // the strip's centre, reference x
    struct Slide {
        float length;  ///< reference pixels, right positive
        float turn;    ///< degrees about the vertical
    };
    for (const Slide& s : {Slide{0, 0}, Slide{100, 40}, Slide{-240, -96}, Slide{480, 192}}) {
        const float y = 986;  // the strip's middle row
        const float from = middle - s.length / 2;
        input().queueTouchDown(3, referenceToPixel(screen, {from, y}));
        frames(1);
        float turned = 0;
        float yaw = yawOf(robot().transform().rotation());
        for (int i = 1; i <= 20; ++i) {
            input().queueTouchMove(3, referenceToPixel(screen, {from + s.length * i / 20, y}));
            frames(1);
            const float now = yawOf(robot().transform().rotation());
            turned += deltaAngle(yaw, now);
            yaw = now;
        }
        input().queueTouchUp(3, referenceToPixel(screen, {from + s.length, y}));
        frames(2);
        turned += deltaAngle(yaw, yawOf(robot().transform().rotation()));
        EXPECT_NEAR(turned, s.turn, 1.0f) << "a slide of " << s.length;
    }
    // Q and E turn about 90 degrees a second.
    float yaw = yawOf(robot().transform().rotation());
    float turned = 0;
    input().queueKey(Key::E, true);
    for (int i = 0; i < 50; ++i) {
        frames(1);
        const float now = yawOf(robot().transform().rotation());
        turned += deltaAngle(yaw, now);
        yaw = now;
    }
    input().queueKey(Key::E, false);
    EXPECT_NEAR(turned, 90.0f, 2.0f);
}

// In the chase level the animated switcher swaps the forms: a slide on the strip turns whichever
// form is on show, the robot and then the car.
TEST_F(Switching, InTheChaseLevelTheStripTurnsTheFormOnShow) {
    startLevelPastOpening(2, 2);
    frames(20);
    ASSERT_TRUE(visible("horizontalTouch"));
    const Screen& screen = engine().screen();
    const float middle = 540.0f * screen.width / screen.height;
    auto slide = [&](GameObject& form) {
        const float before = yawOf(form.transform().rotation());
        input().queueTouchDown(3, referenceToPixel(screen, {middle - 120, 986}));
        frames(1);
        for (int i = 1; i <= 10; ++i) {
            input().queueTouchMove(3, referenceToPixel(screen, {middle - 120 + 24.0f * i, 986}));
            frames(1);
        }
        input().queueTouchUp(3, referenceToPixel(screen, {middle + 120, 986}));
        frames(2);
        return deltaAngle(before, yawOf(form.transform().rotation()));
    };
    EXPECT_NEAR(slide(robot()), 96.0f, 1.0f);
    tap("OnCarClick");
    seconds(5.5);  // the animated switch
    ASSERT_TRUE(car().activeInHierarchy());
    ASSERT_FALSE(robot().activeInHierarchy());
    EXPECT_NEAR(slide(car()), 96.0f, 1.0f) << "the car on show turns";
}

struct CarChoice {
    int vehicleNo;
    std::vector<int> owned;  ///< car indexes whose unlock key holds 1
    int unlockValue;         ///< the value stored for them
    int expected;
};

TEST_F(Switching, TheCarInUseIsTheChosenOwnedCarOrCarZero) {
    const CarChoice cases[] = {
        {2, {2}, 1, 2},
        {2, {1, 3, 4}, 1, 0},  // other cars owned do not help
        {7, {0, 1, 2, 3, 4}, 1, 0},
        {-1, {0, 1, 2, 3, 4}, 1, 0},
        {4, {4}, 1, 4},
        {4, {}, 1, 0},
        {3, {3}, 2, 0},  // only 1 means owned
        {0, {}, 1, 0},
    };
    for (const CarChoice& c : cases) {
        for (int i = 0; i < 5; ++i) setKeyValue(keys::unLockCar(i), 0);
        for (int i : c.owned) setKeyValue(keys::unLockCar(i), c.unlockValue);
        VehicleSelection::vehicle_no = c.vehicleNo;
        startLevelPastOpening(1, 1);
        std::string expected = std::to_string(c.expected);
        EXPECT_EQ(morph().Car.tryGet(), &object("cars" + expected)) << "vehicle_no " << c.vehicleNo;
        EXPECT_EQ(object("PlayerController").requireComponent<PlyerBulletController>().carbulletpos.tryGet(),
                  &object("carspos" + expected))
            << "vehicle_no " << c.vehicleNo;
        EXPECT_EQ(RobotTransformation::instance.tryGet(), &morph());
    }
}

}  // namespace
}  // namespace rm::test
