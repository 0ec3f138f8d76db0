// View switching in the real level (the opening view, anchor cycling, the starting point), the
// random retargeting, the three look-at behaviours and the orbit viewer's keys, steps and easing.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/input/input.h"
#include "engine/math/space.h"
#include "engine/render/camera.h"
#include "game/cameras/camera_switch.h"
#include "game/cameras/camera_target.h"
#include "game/cameras/level_orbit_camera.h"
#include "game/cameras/look_at_camera.h"
#include "game/cameras/look_at_one_player.h"
#include "game/cameras/look_at_player.h"
#include "game/cameras/smooth_follow.h"
#include "tests/support/game_fixture.h"

namespace rm::test {
namespace {

// Runs the camera components frame by frame and reads back what they aim at. In the level tests a
// button or a direct call only sets the wanted view; the camera's follow target changes in a later
// frame step, so a frame is run before each look at it. The look-at and orbit tests build small
// scenes without the level and compare directions, distances and angles with values worked out by
// hand. The orbit tests also tell the desired values, which keys and buttons change, from the
// current ones, which ease after them.
class OpeningView : public GameFixture {
protected:
    CameraSwitch& views() { return object("mc").requireComponent<CameraSwitch>(); }
    SmoothFollow& follow() { return object("mc").requireComponent<SmoothFollow>(); }
    GameObject* followed() { return follow().target.tryGet(); }
    // The robot's first children serve as the view anchors, counted from 0, while view numbers
    // count from 1: view 2 is child 1.
    GameObject& robotChild(int i) { return object("PlayerRobot").transform().child(i).gameObject(); }
};

TEST_F(OpeningView, HidesTheControlsForFiveSecondsOfGameTime) {
    startLevel(1, 1);
    EXPECT_FALSE(active("roboControls"));
    EXPECT_FALSE(active("gameControls"));
    // Just short of the five seconds, so the controls must still be hidden.
    seconds(4.9);
    EXPECT_FALSE(active("roboControls"));
    // A pause freezes the wait; resuming shows the controls early, as the resume button does.
    tap("OnButtonPause");
    // Were the wait counted in real time, it would now stand at 7.9 s and the controls would be
    // showing.
    seconds(3);
    EXPECT_FALSE(active("roboControls"));
    tap("OnButtonResumeLevel");
    EXPECT_TRUE(active("roboControls"));
    // Game time passes 5 s here (4.9 + 0.2), so the regular end of the opening must leave the
    // controls as the resume button set them.
    seconds(0.2);
    EXPECT_TRUE(active("roboControls"));
    EXPECT_TRUE(active("SwitchCamera"));
}

// The robot's focus, which the camera follows, is its anchor 0: the first press passes over it to
// a view that shows something new; after the cycle the focus is a new view again.
TEST_F(OpeningView, SwitchCameraCyclesTheAnchorsPastTheOneFollowedThenKeepsTheLastOne) {
    startLevel(1, 1);
    seconds(5.1);
    // The cycle below depends on starting from anchor 0, because that is what makes the first
    // press skip view 1.
    ASSERT_EQ(followed(), &robotChild(0));
    // The presses give views 2 and 3, then 0, then 1. View 0 selects no anchor, so the camera
    // stays on child 2 until the press after it.
    for (int k = 2; k <= 3; ++k) {
        tap("SwitchCamera");
        frames(1);
        EXPECT_EQ(views().Switch, k);
        EXPECT_EQ(followed(), &robotChild(k - 1)) << "anchor " << k - 1;
    }
    tap("SwitchCamera");
    frames(1);
    EXPECT_EQ(views().Switch, 0);
    EXPECT_EQ(followed(), &robotChild(2)) << "Switch 0 keeps the latest target";
    tap("SwitchCamera");
    frames(1);
    EXPECT_EQ(views().Switch, 1);
    EXPECT_EQ(followed(), &robotChild(0)) << "from another view anchor 0 is a change";
}

// A follow target with no view anchors beside it fails the switch's frame step, and says so.
TEST_F(OpeningView, ATargetWithoutViewAnchorsIsLoggedAndLeftAlone) {
    expectError("^CameraSwitch\\.update: missing reference: target's parent");
    startLevelPastOpening(1, 1);
    // Created at the top of the scene, so it has no parent under which the switch could look for
    // anchors.
    GameObject& lone = world().createObject("LoneTarget");
    follow().SetTarget(&lone);
    frames(2);
    EXPECT_TRUE(log().contains(LogLevel::Error, "CameraSwitch.update: missing reference: target's parent"));
    // The failed step must not clear or replace the target it was given.
    EXPECT_EQ(followed(), &lone);
}

TEST_F(OpeningView, AViewChosenDuringTheOpeningIsKeptAsTargetWhenItEnds) {
    startLevel(1, 1);
    views().OnCameraSwitch(2);
    frames(1);
    EXPECT_EQ(followed(), &robotChild(1));
    // Carries the level past the end of the opening. The view number goes back to 0, which keeps
    // the current target, so the early choice survives.
    seconds(5);
    EXPECT_EQ(views().Switch, 0);
    EXPECT_EQ(followed(), &robotChild(1));
}

TEST_F(OpeningView, TheStartingPointIsTheFirstChildAsItWasAtTheFirstRun) {
    startLevel(1, 1);
    GameObject& start = robotChild(0);
    // Moves away first; otherwise view 4, the starting point, would lead to the object already
    // followed and prove nothing.
    views().OnCameraSwitch(2);
    frames(1);
    views().OnCameraSwitch(4);
    frames(1);
    EXPECT_EQ(followed(), &start);
}

TEST_F(OpeningView, ASwitchWithoutAnAnchorFailsOnlyThatFrameStep) {
    expectError("^CameraSwitch\\.update: ");
    startLevel(1, 1);
    // No anchor answers to 7, so the step fails and logs. The valid request afterwards shows that
    // the component still runs its later frames.
    views().OnCameraSwitch(7);
    frames(2);
    EXPECT_TRUE(log().contains(LogLevel::Error, "CameraSwitch"));
    views().OnCameraSwitch(1);
    frames(1);
    EXPECT_EQ(followed(), &robotChild(0));
}

// --- CameraTarget and the look-at behaviours, in small scenes of their own --------------------

class Pointing : public EngineFixture {};

TEST_F(Pointing, CameraTargetDrawsOnlyTheFirstTwoTargetsEveryFiveSeconds) {
    CameraTarget* cuts = nullptr;
    SmoothFollow* follow = nullptr;
    std::vector<GameObject*> targets;
    loadScene("Cuts", [&](Engine& e) {
        GameObject& cam = e.world().createObject("cam");
        cam.setTag("MainCamera");
        follow = &cam.addComponent<SmoothFollow>();
        // The third target is there to be left out: the draw must ignore it although it is in the
        // list.
        for (int i = 0; i < 3; ++i) targets.push_back(&e.world().createObject("t" + std::to_string(i)));
        cuts = &e.world().createObject("cuts").addComponent<CameraTarget>();
        for (GameObject* t : targets) cuts->targets.emplace_back("targets", t);
    });
    seconds(4.9);
    EXPECT_EQ(follow->target.tryGet(), nullptr) << "nothing before the first 5 s";
    std::set<GameObject*> seen;
    // Time stands at 4.9 s, so each sample falls just before the next cut: the first, at 9.9 s,
    // sees the cut made at 5 s. Forty samples make chance no worry: with an even draw over three
    // targets, one would be missed about once in ten million runs.
    for (int n = 0; n < 40; ++n) {
        seconds(5);
        seen.insert(follow->target.tryGet());
    }
    EXPECT_EQ(seen, (std::set<GameObject*>{targets[0], targets[1]}));
}

TEST_F(Pointing, LookAtCameraOnceOrEveryFrame) {
    GameObject *cam = nullptr, *always = nullptr, *once = nullptr;
    loadScene("Billboards", [&](Engine& e) {
        cam = &e.world().createObject("cam");
        cam->setTag("MainCamera");
        cam->addComponent<Camera>();
        cam->transform().setPosition({0, 0, 10});
        always = &e.world().createObject("always");
        always->addComponent<LookAtCamera>();
        once = &e.world().createObject("once");
        once->addComponent<LookAtCamera>().lookOnlyOnAwake = true;
    });
    frames(1);
    EXPECT_NEAR(always->transform().forward().z, 1, 1e-4f);
    EXPECT_NEAR(once->transform().forward().z, 1, 1e-4f);
    // Both objects stand at the origin, so moving the camera from the z axis to the x axis turns
    // the right answer from +z to +x. Only the one that looks each frame follows.
    cam->transform().setPosition({10, 0, 0});
    frames(1);
    EXPECT_NEAR(always->transform().forward().x, 1, 1e-4f);
    EXPECT_NEAR(once->transform().forward().z, 1, 1e-4f) << "faced the camera once only";
}

TEST_F(Pointing, LookAtOnePlayerTurnsFlatAndPicksUpTheShownPlayer) {
    GameObject *watcher = nullptr, *root = nullptr, *first = nullptr, *second = nullptr;
    loadScene("Watch", [&](Engine& e) {
        watcher = &e.world().createObject("watcher");
        root = &e.world().createObject("root");
        first = &e.world().createObject("first", root);
        first->setTag("Player");
        // Twenty up and ten ahead: a full look at this point would give a forward z of about 0.45,
        // so the value 1 shows that the height is ignored.
        first->transform().setPosition({0, 20, 10});
        second = &e.world().createObject("second");
        second->transform().setPosition({-10, 5, 0});
        watcher->addComponent<LookAtOnePlayer>();
    });
    frames(1);
    EXPECT_NEAR(watcher->transform().forward().z, 1, 1e-4f) << "about the vertical only";
    EXPECT_NEAR(watcher->transform().forward().y, 0, 1e-4f);
    // The tag is given only now, so during the first frame there was one player to find.
    second->setTag("Player");
    // Switching off the root leaves the child's own flag on, so the watcher must notice that an
    // ancestor has gone.
    root->setActive(false);  // the faced object's root goes away
    frames(1);
    EXPECT_EQ(watcher->getComponent<LookAtOnePlayer>()->target.tryGet(), second);
    EXPECT_NEAR(watcher->transform().forward().x, -1, 1e-4f);
}

TEST_F(Pointing, LookAtPlayerFacesTheAimPointAndHoldsWithoutOne) {
    GameObject *gun = nullptr, *aim = nullptr;
    loadScene("Aim", [&](Engine& e) {
        gun = &e.world().createObject("gun");
        gun->addComponent<LookAtPlayer>();
        aim = &e.world().createObject("aim");
        aim->setTag("BulletRef");
        aim->transform().setPosition({0, 10, 10});
    });
    frames(1);
    // The aim point is as high as it is far, so forward y is 10 / sqrt(200), about 0.707. Unlike
    // the watcher above, this one does tilt.
    EXPECT_NEAR(gun->transform().forward().y, std::sqrt(0.5f), 1e-4f);
    aim->setActive(false);
    frames(1);
    // With no active aim point left, the last direction stays and is not reset.
    EXPECT_NEAR(gun->transform().forward().y, std::sqrt(0.5f), 1e-4f);
}

// --- The orbit viewer ----------------------------------------------------------------------------

class Orbit : public EngineFixture {
protected:
    // Builds a chain of rig, pivot, joint and lens, each the child of the one before, and hands
    // the parts to the component before the first frame runs.
    void SetUp() override {
        loadScene("Orbit", [this](Engine& e) {
            GameObject& root = e.world().createObject("rig");
            orbit = &root.addComponent<LevelOrbitCamera>();
            pivot = &e.world().createObject("pivot", &root);
            joint = &e.world().createObject("joint", pivot);
            lens = &e.world().createObject("lens", joint);
            orbit->ViewCameraTargetTransform = pivot;
            orbit->ViewCameraHeightTransform = joint;
            orbit->ViewCameraTransform = lens;
        });
    }
    // Holds a key for the given time. The extra frame after the release lets the key-up be taken
    // in before the next key is pressed.
    void hold(Key k, double s) {
        input().queueKey(k, true);
        seconds(s);
        input().queueKey(k, false);
        frames(1);
    }
    LevelOrbitCamera* orbit = nullptr;
    GameObject *pivot = nullptr, *joint = nullptr, *lens = nullptr;
};

TEST_F(Orbit, ZoomEasesAtHalfTheFrameTime) {
    frames(1);
    // The distance starts at 3 with a gap of 5 to the desired 8. A frame lasts 0.02 s and half of
    // that is 0.01, so one frame closes 0.05 and gives 3.05.
    EXPECT_NEAR(orbit->ViewCameraZoomDistance, 3 + 5 * 0.01f, 1e-5f);
    EXPECT_NEAR(lens->transform().localPosition().z, orbit->ViewCameraZoomDistance, 1e-5f);
    EXPECT_NEAR(glm::distance(lens->transform().position(), pivot->transform().position()),
                orbit->ViewCameraZoomDistance, 1e-4f);
    // The camera looks at the pivot.
    glm::vec3 toPivot = glm::normalize(pivot->transform().position() - lens->transform().position());
    // The dot product of two unit vectors is 1 only when they point the same way.
    EXPECT_NEAR(glm::dot(lens->transform().forward(), toPivot), 1, 1e-4f);
}

TEST_F(Orbit, HeldKeysStopAtTheirLimits) {
    hold(Key::W, 10);
    EXPECT_FLOAT_EQ(orbit->DesiredCameraRotationX, -75);
    // Starts from the lower limit, so ten seconds must cover the full 150 degrees before the upper
    // limit holds.
    hold(Key::S, 10);
    EXPECT_FLOAT_EQ(orbit->DesiredCameraRotationX, 75);
    hold(Key::Q, 2);
    EXPECT_FLOAT_EQ(orbit->DesiredCameraZoomDistance, 28);
    hold(Key::E, 2);
    EXPECT_FLOAT_EQ(orbit->DesiredCameraZoomDistance, 8);
    // Sixty degrees a second for 30 s adds 1800 to the initial 15, and one second of D takes 60
    // off again. The tolerance allows for rounding summed over many frames.
    hold(Key::A, 30);
    EXPECT_NEAR(orbit->DesiredCameraTargetRotationY, 15 + 1800, 0.05f) << "headings are not wrapped";
    hold(Key::D, 1);
    EXPECT_NEAR(orbit->DesiredCameraTargetRotationY, 15 + 1740, 0.05f);
}

// Pairs a button method with an accessor that returns a reference, so one loop can set the
// starting value and read the result from the same field.
struct StepCase {
    const char* name;
    void (LevelOrbitCamera::*step)();
    float& (*field)(LevelOrbitCamera&);
    float from, to;
};

float& zoom(LevelOrbitCamera& o) { return o.DesiredCameraZoomDistance; }
float& tilt(LevelOrbitCamera& o) { return o.DesiredCameraRotationX; }
float& heading(LevelOrbitCamera& o) { return o.DesiredCameraTargetRotationY; }

TEST_F(Orbit, ButtonStepsAreATenthAndStayInRange) {
    // A zoom step is 2.8 and a turn or tilt step is 6 degrees. The limits cut the rest: 9 - 2.8
    // would be 6.2 but stops at 8, and -72 - 6 would be -78 but stops at -75.
    const StepCase cases[] = {
        {"zoom in to the minimum", &LevelOrbitCamera::ZoomCameraIn, zoom, 9, 8},
        {"zoom in", &LevelOrbitCamera::ZoomCameraIn, zoom, 20, 17.2f},
        {"zoom out to the maximum", &LevelOrbitCamera::ZoomCameraOut, zoom, 27, 28},
        {"tilt up", &LevelOrbitCamera::RotateCameraUp, tilt, -45, -51},
        {"tilt up to the limit", &LevelOrbitCamera::RotateCameraUp, tilt, -72, -75},
        {"tilt down to the limit", &LevelOrbitCamera::RotateCameraDown, tilt, 73, 75},
        {"left", &LevelOrbitCamera::RotateCameraCounterClockwise, heading, 15, 21},
        {"right", &LevelOrbitCamera::RotateCameraClockwise, heading, 15, 9},
    };
    for (const StepCase& c : cases) {
        LevelOrbitCamera& camera = *orbit;
        c.field(camera) = c.from;
        (camera.*c.step)();
        EXPECT_NEAR(c.field(camera), c.to, 1e-4f) << c.name;
    }
}

TEST_F(Orbit, ResetEasesTowardsItsOwnDefaultsAndAFrozenGameStillSteps) {
    frames(1);
    const float zoom = orbit->ViewCameraZoomDistance;
    orbit->ResetViewCameraToDefaults();
    EXPECT_FLOAT_EQ(orbit->DesiredCameraTargetRotationY, 45);
    EXPECT_FLOAT_EQ(orbit->DesiredCameraRotationX, -45);
    EXPECT_FLOAT_EQ(orbit->DesiredCameraZoomDistance, 16);
    // The reset moves only the desired values; the current zoom has not changed yet, since easing
    // needs a frame.
    EXPECT_FLOAT_EQ(orbit->ViewCameraZoomDistance, zoom);

    engine().time().timeScale = 0;
    orbit->ZoomCameraOut();
    input().queueKey(Key::A, true);
    // Frames still run at a time scale of 0 but carry no game time, so easing and held keys add
    // nothing. The button's fixed step does not depend on time: 16 + 2.8 = 18.8.
    frames(3);
    EXPECT_FLOAT_EQ(orbit->ViewCameraZoomDistance, zoom) << "nothing eases while frozen";
    EXPECT_FLOAT_EQ(orbit->DesiredCameraTargetRotationY, 45) << "held keys do nothing while frozen";
    EXPECT_NEAR(orbit->DesiredCameraZoomDistance, 18.8f, 1e-4f) << "a button still steps";
    engine().time().timeScale = 1;
}

TEST_F(Orbit, ALockedRigGlidesAfterItsTarget) {
    GameObject& tracked = world().createObject("tracked");
    tracked.transform().setPosition({10, 0, 0});
    orbit->TargetTransform = &tracked;
    // A target alone must not move the rig; the glide starts once the lock is set.
    frames(1);
    EXPECT_EQ(orbit->transform().position(), glm::vec3(0)) << "unlocked";
    orbit->LockToTargetTransform = true;
    frames(1);
    // The rig covers a share of the gap each frame: 10 units at a rate of 2 for 0.02 s is 0.4.
    EXPECT_NEAR(orbit->transform().position().x, 10 * 2 * 0.02f, 1e-4f);
}

}  // namespace
}  // namespace rm::test
