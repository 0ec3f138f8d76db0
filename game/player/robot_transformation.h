#pragma once
// The switcher between the player's car and robot that the rest of the level relies on. It
// publishes itself for the enemies, picks the car in use, writes the form flag, turns the current
// form with the touch strip, hands the sticks their object, and plays each switch through the
// transformation object while the follow camera looks at it. Handlers are called by HUD buttons.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rm {

class VirtualJoystick;

class RobotTransformation : public Component {
public:
    Ref<VirtualJoystick> joystick1{"joystick1"};  ///< its X and Y drive the current form
    Ref<VirtualJoystick> joystick2{"joystick2"};  ///< its Y drives the current form
    Ref<GameObject> GamePanel{"GamePanel"};        ///< hidden while a switch plays
    std::vector<Ref<GameObject>> cars;             ///< the five selectable cars, by car index
    Ref<GameObject> roboTransformation{"roboTransformation"};  ///< state "Forward"; child 0 is the focus
    Ref<GameObject> mc{"mc"};                      ///< main camera, with the follow camera
    Ref<GameObject> Robot{"Robot"};                ///< the robot form; child 0 is the focus
    Ref<GameObject> Car{"Car"};                    ///< the car in use, chosen when first run
    Ref<GameObject> sharkControls{"sharkControls"};  ///< hidden on the way to the robot
    Ref<GameObject> RoboControls{"RoboControls"};    ///< the robot form's control panel
    Ref<GameObject> CarControls{"CarControls"};      ///< the car form's control panel
    /// The live switcher of the running level, set when it first runs.
    static Ref<RobotTransformation> instance;

    void start() override;
    void update() override;

    /// Car to robot: 3.5 s through the transformation object.
    void OnRoboClick();
    /// Robot to car: 2.5 s through the transformation object.
    void OncarClick();

private:
    Sequence Wait();
    Sequence Wait3();
    void driveWith(GameObject& form);
};

}  // namespace rm
