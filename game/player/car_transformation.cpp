/*
 * Switches forms in two halves. A click hides the old form and its controls, shows the
 * transformation object in its place and points the camera at a fixed reference; a timed sequence
 * then places the new form, shows it with its controls and hands the camera and minimap over to
 * it. The new form is positioned before it is activated, so it does not appear at its old spot.
 */
#include "game/player/car_transformation.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/kit/minimap.h"
#include "engine/math/space.h"
#include "game/cameras/vehicle_camera.h"

namespace rm {

void CarTransformation::start() { mc = world().findWithTag("MainCamera"); }

// The engine's minimap has one centre: its robot and vehicle references are this switcher's own
// Robot and car.
void CarTransformation::OnRoboClick() {
    // The controls of the form being left go first and no others appear until the sequence ends.
    CarControls->setActive(false);
    car->setActive(false);
    carTransformation->setActive(true);
    mc->requireComponent<VehicleCamera>().target = &camRef.get();
    carTransformation->transform().setPosition(car->transform().position());
    playerAnim->setBool("transformcheck", true);
    startSequence(Wait(), "Wait");
}

Sequence CarTransformation::Wait() {
    // Holds the robot back while the transformation plays; a longer or shorter clip needs this
    // delay changed with it.
    co_await wait(6.0);
    Robot->transform().setPosition(carTransformation->transform().position());
    // The robot comes out with no rotation, whichever way the car was facing.
    Robot->transform().setRotation(eulerToQuat({0, 0, 0}));
    RoboControls->setActive(true);
    mccScript->setCenterTarget(&Robot.get());
    carTransformation->setActive(false);
    Robot->setActive(true);
    VehicleCamera& chase = mc->requireComponent<VehicleCamera>();
    chase.target = &Robot.get();
    chase.distance = 9.09f;
    chase.Angle = 11.52f;
    chase.height = 4.8f;
}

void CarTransformation::OnCarClick() {
    RoboControls->setActive(false);
    Robot->setActive(false);
    carTransformation->setActive(true);
    mc->requireComponent<VehicleCamera>().target = &camRef.get();
    // Raised half a unit above the robot's position; the car is later placed from the robot
    // itself, so the lift is not carried over.
    carTransformation->transform().setPosition(Robot->transform().position() + glm::vec3(0, 0.5f, 0));
    playerAnim->setBool("transformcheck", false);
    startSequence(Wait2(), "Wait2");
}

Sequence CarTransformation::Wait2() {
    {
        VehicleCamera& chase = mc->requireComponent<VehicleCamera>();
        // Camera framing for the transformation is set before the wait, unlike the switch to
        // robot, which changes it only at the end.
        chase.distance = 9.09f;
        chase.Angle = 11.52f;
        chase.height = 2.8f;
    }
    co_await wait(5.0);
    // The hidden robot still holds the pose it was left in, so the car takes both its position and
    // its heading.
    car->transform().setPosition(Robot->transform().position());
    car->transform().setRotation(Robot->transform().rotation());
    CarControls->setActive(true);
    mccScript->setCenterTarget(&car.get());
    carTransformation->setActive(false);
    car->setActive(true);
    VehicleCamera& chase = mc->requireComponent<VehicleCamera>();
    chase.target = &car.get();
    chase.distance = 7.5f;
    chase.Angle = 19.34f;
    chase.height = 1.f;
}

}  // namespace rm
