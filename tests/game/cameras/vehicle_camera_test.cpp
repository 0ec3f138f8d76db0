// The chase cameras: the heading spring, the fixed pitch, the line of sight against a mask, the view
// anchors and their keys, and the shared switch-off of the reduced variant.
#include <gtest/gtest.h>

#include "engine/math/interpolation.h"
#include "engine/math/space.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "game/cameras/vehicle_camera.h"
#include "game/cameras/vehicle_camera_new.h"
#include "game/frontend/vehicle_selection.h"
#include "game/level/game_statics.h"
#include "game/level/progress_keys.h"
#include "game/player/robot_transformation.h"
#include "tests/support/game_fixture.h"

namespace rm::test {
namespace {

// The layer of the wall that should block the view. The next layer up serves as the mask that
// should miss it.
constexpr int kWallLayer = 8;

// The game's services (settings, physics) with a bare scene of a target and a camera.
class ChaseCamera : public GameFixture {
protected:

    // The order of the children matters: "focus" takes index 0 so that "views" lands on index 1,
    // where the camera looks for its anchors.
    void SetUp() override {
        loadScene("Chase", [this](Engine& e) {
            World& w = e.world();
            target = &w.createObject("target");
            w.createObject("focus", target);
            GameObject& views = w.createObject("views", target);
            for (int i = 0; i < 3; ++i) {
                GameObject& anchor = w.createObject("anchor" + std::to_string(i + 1), &views);
                // The anchors sit at x 10, 20 and 30 with yaws 90, 180 and 270, so each view has a
                // place and a rotation of its own.
                anchor.transform().setLocalPosition({10.0f * (i + 1), 3, 0});
                anchor.transform().setLocalRotation(yawRotation(90.0f * (i + 1)));
            }
            camera = &w.createObject("camera");
            chase = &camera->addComponent<VehicleCamera>();
            chase->target = target;
            // Three slots that name no object yet. The camera's first run fills them, and their
            // number sets how many views the C key can step through.
            chase->cameraSwitchView.assign(3, Ref<GameObject>("cameraSwitchView"));
        });
    }
    // Press and release are queued together and handled in one frame, so the key is not held into
    // the next frame and one call is one step. The frame also moves the camera.
    void pressKey(Key k) {
        input().queueKey(k, true);
        input().queueKey(k, false);
        frames(1);
    }
    float heading() const { return yawOf(camera->transform().rotation()); }

    GameObject* target = nullptr;
    GameObject* camera = nullptr;
    VehicleCamera* chase = nullptr;
};

// The spring starts from rest, so the first frame turns only 0.716 degrees. The velocity kept in
// yVelocity then carries over, and the second frame turns 1.937.
TEST_F(ChaseCamera, HeadingSpringMatchesTheWorkedExampleAndHoldsThePitch) {
    target->transform().setRotation(yawRotation(90));
    frames(1);
    EXPECT_NEAR(heading(), 0.716f, 1e-3f);
    EXPECT_NEAR(chase->yVelocity, 70.03f, 0.01f);
    frames(1);
    EXPECT_NEAR(heading(), 2.653f, 1e-3f);
    EXPECT_NEAR(chase->yVelocity, 122.6f, 0.05f);
    EXPECT_NEAR(quatToEuler(camera->transform().rotation()).x, 20, 1e-3f) << "pitch is Angle every frame";

    // Behind and above the chase point along the camera's own backward direction.
    glm::vec3 chasePoint(0, 1, 0);
    // The chase point is one unit above the target's origin. With a pitch of 20 the camera sits 5
    // x sin 20 = 1.71 above that point, at a height of about 2.71.
    glm::vec3 offset = camera->transform().position() - chasePoint;
    EXPECT_NEAR(glm::length(offset), 5, 1e-4f);
    EXPECT_GT(glm::dot(glm::normalize(offset), -camera->transform().forward()), 0.99999f);
}

TEST_F(ChaseCamera, NeverOvershootsAndTurnsTheShortWay) {
    // At 5000 degrees a second, one frame of 0.02 s would cover 100 degrees where only 40 are
    // needed. The heading must stop at 40 and the velocity drop to exactly 0.
    chase->yVelocity = 5000;  // a spring this fast would carry it past in one frame
    target->transform().setRotation(yawRotation(40));
    frames(1);
    EXPECT_NEAR(heading(), 40, 1e-3f);
    EXPECT_EQ(chase->yVelocity, 0);

    // The velocity is 0 again after the clamp above, so this turn starts from rest. The short way
    // from 10 to 350 runs down through 0 to -10.
    camera->transform().setRotation(yawRotation(10));
    target->transform().setRotation(yawRotation(350));
    float last = 10;
    for (int i = 0; i < 200; ++i) {
        frames(1);
        // Reading the heading as a signed angle turns 350 into -10, so the checks can compare
        // plain numbers across the wrap. Turning the long way would show up as a rise above 10.
        float now = deltaAngle(0, heading());  // -180..180 around 0
        EXPECT_LE(now, last + 1e-4f) << "frame " << i;
        EXPECT_GE(now, -10 - 1e-4f) << "frame " << i;
        last = now;
    }
    EXPECT_NEAR(deltaAngle(heading(), 350), 0, 0.01f);
}

TEST_F(ChaseCamera, LineOfSightStopsOnAWallOfTheMaskOnly) {
    GameObject& wall = world().createObject("wall");
    wall.setLayer(kWallLayer);
    wall.transform().setPosition({0, 1, -2.5f});  // its near face is 2 units behind the chase point
    // The box is 1 deep around z -2.5, which puts the near face at -2.5 + 0.5 = -2.
    wall.addComponent<BoxCollider>(glm::vec3(10, 10, 1));
    frames(1);
    glm::vec3 chasePoint(0, 1, 0);
    // A result of 5 is the full chase distance, meaning that nothing blocked the line.
    EXPECT_NEAR(chase->AdjustLineOfSight(chasePoint, {0, 0, -1}), 5, 1e-4f) << "the default mask is empty";

    chase->lineOfSightMask = LayerMask::layer(kWallLayer + 1);
    EXPECT_NEAR(chase->AdjustLineOfSight(chasePoint, {0, 0, -1}), 5, 1e-4f) << "other layers do not block";

    chase->lineOfSightMask = LayerMask::layer(kWallLayer);
    EXPECT_NEAR(chase->AdjustLineOfSight(chasePoint, {0, 0, -1}), 2, 1e-3f);
    // With no yaw and no pitch the camera lies straight behind the chase point, along the same
    // line as the direct calls above, so z shows the shortened distance.
    camera->transform().setRotation(glm::quat(1, 0, 0, 0));
    chase->Angle = 0;
    frames(1);
    EXPECT_NEAR(camera->transform().position().z, -2, 1e-3f) << "on the wall itself, no margin";
}

TEST_F(ChaseCamera, CStepsThroughTheViewsAndBackToTheChase) {
    frames(1);  // first run: the anchors are taken from child 1 of the target
    ASSERT_EQ(chase->cameraSwitchView[2].tryGet(), world().find("anchor3"));
    // The views are numbered from 1, and 0 stands for the chase. After view 3 the next step
    // returns to 0.
    const int expected[] = {1, 2, 3, 0};
    for (int k : expected) {
        pressKey(Key::C);
        EXPECT_EQ(chase->Switch, k);
    }
    EXPECT_FLOAT_EQ(chase->rotationSmooth, 1.4f) << "the key does not change the rate";

    // In view 1 the camera glides at 5.2 units a second and blends its rotation towards the anchor.
    pressKey(Key::C);
    // The frame inside pressKey has already started the glide, so the next frame shows one full
    // step of 5.2 x 0.02 = 0.104 units.
    glm::vec3 before = camera->transform().position();
    frames(1);
    glm::vec3 anchor = world().find("anchor1")->transform().position();
    EXPECT_NEAR(glm::distance(before, camera->transform().position()), 5.2f * 0.02f, 1e-4f);
    EXPECT_LT(glm::distance(camera->transform().position(), anchor), glm::distance(before, anchor));
    // 400 frames are 8 seconds, enough for 41.6 units, while the anchor is only about 11 away. The
    // position ends exactly on the anchor, but the blended rotation only gets close and needs a
    // tolerance.
    frames(400);
    EXPECT_EQ(camera->transform().position(), anchor) << "stops exactly on it";
    EXPECT_LT(angleBetween(camera->transform().rotation(), yawRotation(90)), 0.1f);
}

struct RateCase {
    int vehicleNo;
    int view;
    float rate;
};

TEST_F(ChaseCamera, CameraSwitchSetsTheBlendRateForViewTwoOfCarZero) {
    // Just the pair of car 0 and view 2 gets 3.0. It comes first, so the next case also shows the
    // rate returning to 1.4 when the same car changes view.
    const RateCase cases[] = {{0, 2, 3.0f}, {0, 1, 1.4f}, {0, 3, 1.4f}, {1, 2, 1.4f}, {4, 2, 1.4f}};
    for (const RateCase& c : cases) {
        chase->vehicleNo = c.vehicleNo;
        chase->CameraSwitch(c.view);
        EXPECT_EQ(chase->Switch, c.view);
        EXPECT_FLOAT_EQ(chase->rotationSmooth, c.rate) << "vehicle " << c.vehicleNo << " view " << c.view;
        // The same through the stepping form, coming from the view before.
        chase->Switch = c.view - 1;
        chase->CameraSwitch();
        EXPECT_FLOAT_EQ(chase->rotationSmooth, c.rate) << "stepped, vehicle " << c.vehicleNo;
    }
    chase->Switch = 3;
    chase->CameraSwitch();
    EXPECT_EQ(chase->Switch, 0) << "past the last anchor";
}

TEST_F(ChaseCamera, AViewWithoutAnAnchorHoldsTheCameraStill) {
    // The first run has to be over, so that the three slots are filled and view 5 is the only one
    // lacking an anchor.
    frames(2);
    chase->CameraSwitch(5);
    glm::vec3 p = camera->transform().position();
    frames(3);
    EXPECT_EQ(camera->transform().position(), p);
    EXPECT_EQ(log().count(LogLevel::Error), 0u);
}

TEST_F(ChaseCamera, WithoutAnchorsUnderTheTargetTheFirstRunFailsAndIsLogged) {
    expectError("^VehicleCamera.start: child index 1 of target");
    // Only "focus" at index 0 is left after this, so asking for child 1 must fail.
    world().destroy(*world().find("views"));
    frames(1);
    // This camera is created after the anchors are gone, so its first run is certain to meet the
    // target without them.
    GameObject& other = world().createObject("camera2");
    auto& second = other.addComponent<VehicleCamera>();
    second.target = target;
    second.cameraSwitchView.assign(2, Ref<GameObject>("cameraSwitchView"));
    frames(1);
    EXPECT_TRUE(log().contains(LogLevel::Error, "VehicleCamera.start"));
}

TEST_F(ChaseCamera, RReloadsTheScene) {
    frames(1);
    // The new name marks the old object. If the scene is rebuilt, the marked object is gone and a
    // fresh one called "camera" stands in its place.
    camera->setName("before reload");
    pressKey(Key::R);
    EXPECT_EQ(world().find("before reload"), nullptr);
    EXPECT_NE(world().find("camera"), nullptr);
}

// --- the reduced variant -------------------------------------------------------------------------

class ReducedChaseCamera : public GameFixture {
protected:
    // Can be called more than once in a test. Each call points target and cam at the new scene's
    // objects, so pointers taken from an earlier scene must not be used afterwards.
    void build(const std::string& scene) {
        loadScene(scene, [this](Engine& e) {
            target = &e.world().createObject("target");
            GameObject& c = e.world().createObject("camera");
            cam = &c.addComponent<VehicleCameraNew>();
            cam->target = target;
            cam->yRotation = 180;
        });
    }
    GameObject* target = nullptr;
    VehicleCameraNew* cam = nullptr;
};

TEST_F(ReducedChaseCamera, ChasesWithItsYawOffsetUntilSwitchedOffForEveryLaterInstance) {
    build("First");
    cam->smooth = 0.0001f;  // at once
    frames(1);
    EXPECT_NEAR(deltaAngle(yawOf(cam->transform().rotation()), 180), 0, 0.01f);
    // The distance of 5 is tilted by a pitch of 20, leaving 5 x cos 20 = 4.70 along the ground.
    // The yaw offset of 180 puts it on the +Z side.
    EXPECT_NEAR(cam->transform().position().z, 5 * std::cos(glm::radians(20.0f)), 1e-3f) << "in front, looking back";

    cam->CameraSwitch();
    glm::vec3 frozen = cam->transform().position();
    target->transform().setPosition({50, 0, 50});
    frames(2);
    EXPECT_EQ(cam->transform().position(), frozen);

    build("Second");  // a later scene: the shared switch is never reset
    // Moving the target would draw a working chase camera along. This one stays at the origin
    // because Switch belongs to the class and kept its value across the scene change.
    target->transform().setPosition({7, 0, 7});
    frames(2);
    EXPECT_EQ(cam->transform().position(), glm::vec3(0));
    EXPECT_EQ(VehicleCameraNew::Switch, 1);
}

TEST_F(ReducedChaseCamera, TheCKeySwitchesItOffToo) {
    build("Keys");
    input().queueKey(Key::C, true);
    input().queueKey(Key::C, false);
    frames(1);
    EXPECT_EQ(VehicleCameraNew::Switch, 1);
    // The camera never left the origin, so the key takes effect before the chase step of the same
    // frame.
    EXPECT_EQ(cam->transform().position(), glm::vec3(0));
}

// --- SetTarget in the level -----------------------------------------------------------------------

class ChaseCameraInLevel : public GameFixture {
protected:
};

TEST_F(ChaseCameraInLevel, SetTargetTakesTheCarInUseAndItsViews) {
    // The saved number and the selection screen's number differ on purpose, 3 against 2, and the
    // camera is expected to end up with 3.
    setKeyValue(keys::VehicleNo, 3);
    setKeyValue(keys::unLockCar(2), 1);
    VehicleSelection::vehicle_no = 2;
    startLevel(1, 1);
    VehicleCamera& chase = object("mc").requireComponent<VehicleCamera>();
    chase.setEnabled(true);
    frames(1);
    GameObject& car = *RobotTransformation::instance->Car;
    // Made kinematic first so that the later check can see SetTarget clear it.
    car.requireComponent<RigidBody>().setKinematic(true);
    chase.SetTarget();
    EXPECT_EQ(chase.vehicleNo, 3);
    EXPECT_EQ(chase.target.tryGet(), &car);
    EXPECT_FALSE(car.requireComponent<RigidBody>().isKinematic()) << "level 1 with a chosen car";
    // The car follows the same layout as the bare scene above: child 1 holds the views, and its
    // first child is the anchor for view 1.
    EXPECT_EQ(chase.cameraSwitchView[0].tryGet(), &car.transform().child(1).child(0).gameObject());
}

}  // namespace
}  // namespace rm::test
