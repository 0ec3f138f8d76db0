/*
 * Plays the exchange of car and robot in two stages. A click handler flips the form flag, puts the
 * transformation object in view of the camera, hands the sticks over and starts a timed sequence;
 * the sequence then copies the pose, swaps which objects and panels are active and aims the camera
 * at the new form. start must have run first, since it fills mc and Car, which the handlers
 * dereference.
 */
#include "game/player/robot_transformation.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/kit/virtual_joystick.h"
#include "engine/math/space.h"
#include "game/cameras/smooth_follow.h"
#include "game/frontend/vehicle_selection.h"
#include "game/level/game_play_ui_controller.h"
#include "game/level/progress_keys.h"
#include "game/player/car_drive.h"

namespace rm {

Ref<RobotTransformation> RobotTransformation::instance{"RobotTransformation.instance"};

namespace {
void copyPose(GameObject& to, const GameObject& from) {
    to.transform().setPosition(from.transform().position());
    to.transform().setRotation(from.transform().rotation());
}
}  // namespace

void RobotTransformation::start() {
    instance = this;
    mc = world().findWithTag("MainCamera");
    Car = cars.at(carInUse(engine(), VehicleSelection::vehicle_no));
}

void RobotTransformation::update() {
    // A flag value other than 1 turns the car. The flag changes at the click, so during a switch
    // this already turns the form that is still waiting to appear.
    GameObject& form = GamePlayUIController::check == 1 ? Robot.get() : Car.get();
    // Per frame on purpose: the strip's turn does not follow the frame time.
    form.transform().rotateAxis(kWorldUp, engine().input().axis("horizontalTouch") * 0.1f, Space::Self);
}

// Both forms are visited so that the one left behind loses its stick; a form that is missing or
// has no CarDrive is skipped.
void RobotTransformation::driveWith(GameObject& form) {
    joystick1->setXTarget(&form);
    joystick1->setYTarget(&form);
    joystick2->setYTarget(&form);
    // A dynamic car is not moved through its transform: its own drive takes the stick instead.
    for (GameObject* f : {Robot.tryGet(), Car.tryGet()})
        if (CarDrive* drive = f ? f->getComponent<CarDrive>() : nullptr)
            drive->stick = f == &form ? joystick2.tryGet() : nullptr;
}

void RobotTransformation::OnRoboClick() {
    GamePlayUIController::check = 1;
    GamePanel->setActive(false);
    sharkControls->setActive(false);
    roboTransformation->setActive(true);
    SmoothFollow& follow = mc->requireComponent<SmoothFollow>();
    follow.target = &roboTransformation->transform().child(0).gameObject();
    follow.distance = 3.04f;
    follow.height = 0.18f;
    copyPose(*roboTransformation, *Car);
    roboTransformation->requireComponent<Animator>().play("Forward");
    driveWith(*Robot);
    startSequence(Wait(), "Wait");
    addKey(engine(), keys::RoboTransform, 1);
}

Sequence RobotTransformation::Wait() {
    co_await wait(3.5);
    // Pose first, then visibility: the robot takes the transformation object's place before it is
    // shown, which also overwrites any turn or stick movement it got while waiting.
    copyPose(*Robot, *roboTransformation);
    CarControls->setActive(false);
    RoboControls->setActive(true);
    GamePanel->setActive(true);
    roboTransformation->setActive(false);
    Robot->setActive(true);
    Car->setActive(false);
    mc->requireComponent<SmoothFollow>().target = &Robot->transform().child(0).gameObject();
}

void RobotTransformation::OncarClick() {
    logInfo("car");
    GamePlayUIController::check = 2;
    GamePanel->setActive(false);
    RoboControls->setActive(true);
    Robot->setActive(false);
    roboTransformation->setActive(true);
    SmoothFollow& follow = mc->requireComponent<SmoothFollow>();
    follow.target = &roboTransformation->transform().child(0).gameObject();
    follow.distance = 10;
    follow.height = 3.5f;
    copyPose(*Car, *Robot);
    driveWith(*Car);
    startSequence(Wait3(), "Wait3");
}

Sequence RobotTransformation::Wait3() {
    co_await wait(2.5);
    // Copied a second time because update and the sticks may have moved the waiting car during the
    // 2.5 s; it has to appear where the robot stood.
    copyPose(*Car, *Robot);
    CarControls->setActive(true);
    GamePanel->setActive(true);
    RoboControls->setActive(false);
    Robot->setActive(false);
    roboTransformation->setActive(false);
    Car->setActive(true);
    SmoothFollow& follow = mc->requireComponent<SmoothFollow>();
    follow.target = &Car.get();
    follow.distance = 9.4f;
    follow.height = 1.8f;
}

}  // namespace rm
