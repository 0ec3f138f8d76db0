// The player as a player meets it in "Game_Play": each of the five cars drives on its stick and
// stays on its wheels, crashes hurt, street lights go over, and the van's lights switch.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/synth.h"
#include "engine/math/interpolation.h"
#include "engine/math/space.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigid_body.h"
#include "game/frontend/vehicle_selection.h"
#include "game/level/hurdle_detection.h"
#include "game/level/progress_keys.h"
#include "game/player/car_drive.h"
#include "game/player/robot_transformation.h"
#include "game/player/tyrerotate.h"
#include "tests/support/game_fixture.h"

namespace rm::test {
namespace {

// Plays the level through queued keys and button taps, then reads speed, heading, position, health
// and played sounds to judge the result. The car tests begin with driveCar, which picks a car,
// starts the level, switches to car form and parks the car on clear road facing +Z; those that
// need a wall or a lamp move it again afterwards. The robot test starts the level itself and stays
// in the form it opens in. Enemies are switched off in both cases, so a change in health comes
// from driving or walking.
class Driving : public GameFixture {
protected:

    /// Level 1 in car `index`, shown and standing on an open stretch of road.
    GameObject& driveCar(int index) {
        // The unlock key and the chosen number must be set before the level starts, because the
        // car in use is settled then. A car whose key does not hold 1 is replaced by car 0.
        setKeyValue(keys::unLockCar(index), 1);
        VehicleSelection::vehicle_no = index;
        startLevelPastOpening(1, 1);
        calm();
        frames(30);
        tap("OncarClick");
        // Outlasts the 2.5 s switch, so the car is shown and its controls are live before it is
        // moved.
        seconds(2.6);
        GameObject& car = *RobotTransformation::instance->Car;
        car.transform().setPosition(kOpenRoad);
        car.transform().setRotation(yawRotation(0));
        frames(25);
        return car;
    }
    void hold(Key k, double s) {
        input().queueKey(k, true);
        seconds(s);
        // The release is only queued here; the extra frame lets it take effect, so the key is up
        // when the caller goes on.
        input().queueKey(k, false);
        frames(1);
    }
    /// The level's enemies shoot and bite: keep them out of what these tests count.
    void calm() {
        if (GameObject* enemies = world().findIncludingInactive("Enemies1")) enemies->setActive(false);
    }
    // The cosine of the tilt: 1 when upright, 0 on its side, -1 upside down. A floor of 0.999
    // allows about 2.5 degrees.
    static float uprightness(const GameObject& o) { return glm::dot(o.transform().up(), glm::vec3(0, 1, 0)); }

    // On level 1's road along x = -60, between its crossings, with room to turn right.
    static constexpr glm::vec3 kOpenRoad{-60, 0.1f, -18};
};

TEST_F(Driving, EachCarDrivesBrakesAndSteersOnItsStickWithoutRollingOver) {
    for (int index = 0; index < 5; ++index) {
        SCOPED_TRACE("car " + std::to_string(index));
        GameObject& car = driveCar(index);
        EXPECT_EQ(car.name(), "cars" + std::to_string(index));
        CarDrive& drive = car.requireComponent<CarDrive>();
        glm::vec3 start = car.transform().position();

        hold(Key::W, 2);
        float speed = drive.forwardSpeed();
        EXPECT_GT(speed, 8) << "throttle";
        EXPECT_GT(car.transform().position().z - start.z, 8);
        EXPECT_NEAR(car.transform().position().x, start.x, 0.5f) << "straight ahead";

        hold(Key::S, 0.5);
        EXPECT_LT(drive.forwardSpeed(), speed - 8) << "brake";

        // Two keys have to be down together, which hold cannot do. The heading is read before a
        // frame runs, so it is still the one from before the turn.
        input().queueKey(Key::W, true);
        input().queueKey(Key::D, true);
        float heading = yawOf(car.transform().rotation());
        seconds(1.5);
        input().queueKey(Key::W, false);
        input().queueKey(Key::D, false);
        frames(1);
        EXPECT_GT(deltaAngle(heading, yawOf(car.transform().rotation())), 30) << "turns right";
        EXPECT_GT(uprightness(car), 0.999f);
        EXPECT_LT(std::fabs(car.transform().position().y - start.y), 0.5f) << "stays on the road";
        EXPECT_EQ(HurdleDetection::health, 100) << "roads and grass are harmless";
    }
}

TEST_F(Driving, WheelsSpinWithTheSpeedAndTheFrontOnesSteer) {
    GameObject& car = driveCar(2);
    CarDrive& drive = car.requireComponent<CarDrive>();
    ASSERT_EQ(drive.wheels.size(), 4u);
    tyrerotate& spin = drive.wheels[2]->requireComponent<tyrerotate>();
    // xRotation is the turn made in one frame, not a running angle, so it rests near 0 while the
    // car stands.
    EXPECT_NEAR(spin.xRotation, 0, 0.05f) << "standing still";
    input().queueKey(Key::W, true);
    input().queueKey(Key::A, true);
    seconds(1);
    // Rolling without slip: speed over radius gives radians a second, scaled to degrees in one
    // 0.02 s frame. A speed of 10 on a radius of 0.5 would be 20 rad/s, or about 22.9 degrees a
    // frame.
    float perFrame = glm::degrees(drive.forwardSpeed() / drive.wheelRadius) * 0.02f;
    EXPECT_NEAR(spin.xRotation, perFrame, perFrame * 0.1f);
    // Yaw counts up from 0 to 360, so a left turn of 30 degrees reads 330; taking off 360 makes it
    // -30.
    EXPECT_LT(yawOf(drive.steerPivots[0]->transform().localRotation()) - 360, -20) << "turned left";
}

TEST_F(Driving, DrivingIntoAWallHurtsAndPlaysTheCrash) {
    GameObject& car = driveCar(0);
    audio().clearRecords();
    // The level's perimeter wall on the west side stands at x = -121.
    car.transform().setPosition({-100, 0.1f, -40});
    car.transform().setRotation(yawRotation(-90));
    frames(5);
    hold(Key::W, 3);
    // The total is exact: losing more than 2 points while the throttle pushes the car on against
    // the wall would fail here.
    EXPECT_EQ(HurdleDetection::health, 98);
    const std::vector<std::string> played = audio().playedClips();
    EXPECT_NE(std::find(played.begin(), played.end(), synthCrash()->name()), played.end());
    EXPECT_GT(car.transform().position().x, -121);
}

TEST_F(Driving, AStreetLightHitByTheCarGoesOver) {
    GameObject& car = driveCar(1);
    GameObject* lamp = nullptr;
    for (const auto& o : world().objects())
        if (o->compareTag("Lights") && o->activeInHierarchy()) {
            lamp = o.get();
            break;
        }
    ASSERT_NE(lamp, nullptr);
    glm::vec3 at = lamp->transform().position();
    // Twelve units short of the lamp along Z, so that yaw 0 drives straight at it.
    car.transform().setPosition(at + glm::vec3(0, 0.1f, -12));
    car.transform().setRotation(yawRotation(0));
    frames(5);
    hold(Key::W, 2.5);
    // A kinematic body ignores forces, so the lamp can only fall once the hit has released it.
    EXPECT_FALSE(lamp->requireComponent<RigidBody>().isKinematic());
    seconds(2);
    EXPECT_LT(glm::dot(lamp->transform().up(), glm::vec3(0, 1, 0)), 0.9f) << "tilted over";
}

TEST_F(Driving, TheLightsButtonSwitchesTheShownCarsLights) {
    GameObject& car = driveCar(1);
    GameObject& beams = object("Beams1");
    // These two checks make sure the beams belong to the car in use, not to another object in the
    // scene.
    ASSERT_TRUE(beams.transform().parent()->gameObject().compareTag("PlayerVan"));
    ASSERT_TRUE(beams.transform().isChildOf(car.transform()));
    tap("OnBtnLightPress");
    EXPECT_TRUE(beams.activeSelf());
    tap("OnBtnLightPress");
    EXPECT_FALSE(beams.activeSelf());
}

TEST_F(Driving, TheRobotWalksOnItsStickAndPushesNothingThroughWalls) {
    startLevelPastOpening(1, 1);
    calm();
    frames(30);
    GameObject& robot = object("PlayerRobot");
    robot.transform().setPosition({-110, 0.1f, -40});
    robot.transform().setRotation(yawRotation(-90));
    frames(5);
    hold(Key::W, 3);
    // The two bounds leave a band from -119.6 to -119: the robot must have walked at least 9 units
    // to reach the wall, and must not have sunk into it.
    EXPECT_GT(robot.transform().position().x, -120 + 0.4f) << "the wall holds it";
    EXPECT_LT(robot.transform().position().x, -119);
    EXPECT_LT(HurdleDetection::health, 100);
}

}  // namespace
}  // namespace rm::test
