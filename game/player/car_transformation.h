#pragma once
// A self-contained car/robot switcher for the chase camera: the transformation object plays
// through its animation controller's "transformcheck" boolean, the chase camera looks at a fixed
// reference meanwhile, and the minimap centre follows the form shown. It writes no shared state.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rm {

class Animator;
class Minimap;

class CarTransformation : public Component {
public:
    Ref<GameObject> camRef{"camRef"};                ///< chase camera target while a switch plays
    Ref<Animator> playerAnim{"playerAnim"};          ///< "transformcheck": true towards robot
    Ref<GameObject> carTransformation{"carTransformation"};  ///< this switcher's transformation object
    Ref<GameObject> mc{"mc"};                        ///< main camera, with the chase camera
    Ref<GameObject> Robot{"Robot"};                  ///< the robot form
    Ref<GameObject> car{"car"};                      ///< the car form
    Ref<GameObject> CarControls{"CarControls"};    ///< the car form's control panel
    Ref<GameObject> RoboControls{"RoboControls"};  ///< the robot form's control panel
    Ref<Minimap> mccScript{"mccScript"};             ///< centred on the form shown

    void start() override;

    /// Car to robot: 6 s through the transformation object.
    void OnRoboClick();
    /// Robot to car: 5 s through the transformation object.
    void OnCarClick();

private:
    Sequence Wait();
    Sequence Wait2();
};

}  // namespace rm
