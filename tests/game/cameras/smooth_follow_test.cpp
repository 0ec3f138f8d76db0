// The follow camera's late step (short-way turns, heights, the yaw offset, a teleported target)
// and the level controller's view presets that drive it.
#include <gtest/gtest.h>

#include "engine/math/interpolation.h"
#include "engine/math/space.h"
#include "game/cameras/smooth_follow.h"
#include "game/level/game_play_controller.h"
#include "game/level/game_play_ui_controller.h"
#include "tests/support/game_fixture.h"

namespace rm::test {
namespace {

// Gives each test a bare scene with one target and one following camera. The pointers are filled
// in by the scene builder and refer to objects the world owns.
class FollowCamera : public EngineFixture {
protected:
    void SetUp() override {
        loadScene("Follow", [this](Engine& e) {
            target = &e.world().createObject("target");
            camera = &e.world().createObject("camera");
            follow = &camera->addComponent<SmoothFollow>();
            follow->target = target;
        });
    }
    /// Puts the camera at `heading` and `height`, the target at `yaw`, and runs one frame.
    void step(float targetYaw, float cameraHeading, float cameraHeight) {
        // The pose is set afresh before the frame, so no case inherits the heading or height the
        // previous one eased to. The camera's x and z go back to 0 as well.
        target->transform().setRotation(yawRotation(targetYaw));
        camera->transform().setRotation(yawRotation(cameraHeading));
        camera->transform().setPosition({0, cameraHeight, 0});
        frames(1);
    }
    // In degrees. The turn cases compare it through deltaAngle, because a heading near 0 may also
    // read as just under 360.
    float heading() const { return yawOf(camera->transform().rotation()); }

    GameObject* target = nullptr;
    GameObject* camera = nullptr;
    SmoothFollow* follow = nullptr;
};

struct TurnCase {
    const char* name;
    float targetYaw, cameraHeading, yRotation;
    float expectedHeading;
};

// Worked through: 350 from 10 differs by -20, half of that is -10, giving 0. The half turn 190
// from 10 adds 90 and gives 100; taken as -180 it would end at -80.
TEST_F(FollowCamera, TurnsTheShortWayByTheDampingShareOfTheDifference) {
    const TurnCase cases[] = {
        {"350 from 10 goes through 0", 350, 10, 0, 0},
        {"10 from 350 goes through 0", 10, 350, 0, 0},
        {"a half turn is taken as +180", 190, 10, 0, 100},
        {"the yaw offset is added to the wanted heading", 0, 0, 90, 45},
    };
    follow->rotationDamping = 25;  // 25 x 0.02 = half the way each frame
    for (const TurnCase& c : cases) {
        // Set on every pass, since the offset stays on the component from one case to the next.
        follow->yRotation = c.yRotation;
        step(c.targetYaw, c.cameraHeading, 5);
        EXPECT_NEAR(deltaAngle(heading(), c.expectedHeading), 0.0f, 1e-3f) << c.name;
    }
}

TEST_F(FollowCamera, SitsTheHorizontalDistanceBehindAtTheEasedHeightLookingAtTheTarget) {
    target->transform().setPosition({4, 2, -3});
    follow->distance = 6;
    follow->height = -0.46f;  // the robot presets put the camera below the target's origin
    follow->heightDamping = 50;  // one frame reaches the wanted height
    follow->rotationDamping = 50;
    // 50 x 0.02 = 1, so this single frame closes the whole gap: heading 0 to 90 and height 10 to
    // 1.54.
    step(90, 0, 10);
    glm::vec3 p = camera->transform().position();
    EXPECT_NEAR(p.y, 2 - 0.46f, 1e-4f);
    EXPECT_NEAR(p.x, 4 - 6, 1e-4f) << "heading 90 faces +X, so the camera is on -X";
    EXPECT_NEAR(p.z, -3, 1e-4f);
    glm::vec3 toTarget = glm::normalize(glm::vec3(4, 2, -3) - p);
    EXPECT_GT(glm::dot(camera->transform().forward(), toTarget), 0.99999f);
    // The camera at 1.54 is below the target's origin at 2, so the line of view must rise.
    EXPECT_GT(camera->transform().forward().y, 0) << "looks up at the target";

    // Half the height gap per frame at heightDamping x dt = 0.5.
    follow->heightDamping = 25;
    follow->height = 3;
    step(90, 90, 1);
    // The wanted height is 2 + 3 = 5. Starting from 1, half of the gap of 4 gives 3.
    EXPECT_NEAR(camera->transform().position().y, 1 + (2 + 3 - 1) * 0.5f, 1e-4f);
}

TEST_F(FollowCamera, YawOffsetOf180PutsTheCameraInFrontLookingBack) {
    follow->distance = 3;
    follow->height = 0;
    follow->yRotation = 180;
    follow->rotationDamping = 50;
    follow->heightDamping = 50;
    // The wanted heading is 0 + 180, so the camera faces -Z. Three units behind that direction is
    // +Z, which is the target's front.
    step(0, 0, 0);
    EXPECT_NEAR(glm::distance(camera->transform().position(), glm::vec3(0, 0, 3)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(camera->transform().forward(), glm::vec3(0, 0, -1)), 0.0f, 1e-4f);
}

TEST_F(FollowCamera, ATeleportedTargetIsFollowedAtOnceWhileHeadingAndHeightEaseIn) {
    follow->distance = 10;
    follow->height = 5;
    target->transform().setRotation(yawRotation(0));
    frames(300);  // settled behind the target
    ASSERT_NEAR(heading(), 0, 1e-3f);
    target->transform().setPosition({200, 40, 100});
    target->transform().setRotation(yawRotation(90));
    // Read from the camera rather than assumed to be 5, because easing only approaches the wanted
    // height.
    float heightBefore = camera->transform().position().y;
    frames(1);
    glm::vec3 p = camera->transform().position();
    // Heading moves by 3 x 0.02 of 90 degrees; the distance is kept on the ground plane.
    EXPECT_NEAR(heading(), 90 * 0.06f, 1e-2f);
    // Measured in x and z only, as the height is still far from its goal. From about 5 towards 40
    // + 5 = 45, one frame adds 4 percent of the gap and reaches about 6.6.
    EXPECT_NEAR(glm::length(glm::vec2(p.x - 200, p.z - 100)), 10, 1e-3f);
    EXPECT_NEAR(p.y, heightBefore + (45 - heightBefore) * 0.04f, 1e-3f);
}

TEST_F(FollowCamera, NoTargetOrARemovedOneLeavesTheCameraAlone) {
    camera->transform().setPosition({1, 2, 3});
    follow->target = nullptr;
    frames(3);
    EXPECT_EQ(camera->transform().position(), glm::vec3(1, 2, 3));
    // The reference is set again before the object is destroyed, so this half covers a target that
    // vanishes while in use. It must act like no target and log nothing.
    follow->target = target;
    world().destroy(*target);
    frames(3);
    EXPECT_EQ(camera->transform().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(log().count(LogLevel::Error), 0u);
}

TEST_F(FollowCamera, PausedTheCameraKeepsItsPlaceBehindAMovingTargetButDoesNotTurn) {
    frames(100);
    // With no time passing, the eased share of any turn is 0, while the place behind the target
    // does not depend on time. The camera therefore moves to z 20 but ignores the new yaw of 60.
    engine().time().timeScale = 0;
    target->transform().setRotation(yawRotation(60));
    target->transform().setPosition({0, 0, 30});
    frames(5);
    EXPECT_NEAR(heading(), 0, 1e-3f);
    EXPECT_NEAR(camera->transform().position().z, 30 - 10, 1e-3f);
}

// --- the level controller's view presets --------------------------------------------------------

class ViewPresets : public GameFixture {
protected:
    SmoothFollow& follow() { return object("mc").requireComponent<SmoothFollow>(); }
    // Compares the settings on the component, not the camera's pose, so no easing has to finish
    // before the check.
    void expectPreset(float distance, float height, float yRotation, const char* what) {
        EXPECT_FLOAT_EQ(follow().distance, distance) << what;
        EXPECT_FLOAT_EQ(follow().height, height) << what;
        EXPECT_FLOAT_EQ(follow().yRotation, yRotation) << what;
    }
};

TEST_F(ViewPresets, CycleThroughThreePresetsOfTheCurrentForm) {
    startLevel(1, 1);
    seconds(5);  // the view control appears once the opening view ends
    GamePlayUIController::check = 2;
    tap("OnCamera");
    expectPreset(4.81f, 2, -2.4f, "car 1");
    tap("OnCamera");
    expectPreset(9.9f, 3.1f, -88, "car 2");
    tap("OnCamera");
    expectPreset(11, 2, 0, "car 3");
    tap("OnCamera");
    expectPreset(4.81f, 2, -2.4f, "car 1 again");

    // Both forms share one click counter, which does not restart when the form changes. Car preset
    // 1 was the last one used, so the robot row begins at its second preset.
    GamePlayUIController::check = 1;  // any value but 2 takes the robot row
    tap("OnCamera");
    expectPreset(2.8f, -0.57f, 112.9f, "robot 2");
    tap("OnCamera");
    expectPreset(3.04f, 1.16f, 0, "robot 3");
    tap("OnCamera");
    expectPreset(3.3f, -0.46f, -157.4f, "robot 1");
}

TEST_F(ViewPresets, AnUnknownPresetNumberChangesNothing) {
    startLevel(1, 1);
    GamePlayController& level = object("GameController").requireComponent<GamePlayController>();
    // The counter starts at 1, which is why the first tap in the test above yields preset 1.
    EXPECT_EQ(level.timesClick, 1);
    level.timesClick = 7;
    float before = follow().distance;
    // With 7 in the counter no preset matches, and the counter must neither advance nor wrap.
    level.OnCamera();
    EXPECT_EQ(level.timesClick, 7);
    EXPECT_FLOAT_EQ(follow().distance, before);
}

}  // namespace
}  // namespace rm::test
