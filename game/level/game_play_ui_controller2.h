#pragma once
// The gun-selection HUD, a twin of the gameplay HUD that sits beside it: shows the chosen gun pair
// on the car and the robot, aims the car's gun by dragging over a touch area, pauses on the back
// key and switches the police car's audio with the controls. It leaves the form flag and the level
// clock's flags to the gameplay HUD.
#include <array>

#include "engine/audio/sound_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rm {

class TextLabel;
class TouchDragArea;

class GamePlayUIController2 : public Component {
public:
    int lvlNo = 0;
    /// Carries the audio source switched with the controls; its tilt is what OnBtnReset resets.
    Ref<GameObject> policeCar{"policeCar"};
    /// This HUD treats the player as in the car from its first run on.
    static bool isCarSelected;
    Ref<GameObject> CarControls{"CarControls"};
    Ref<GameObject> roboControls{"roboControls"};
    Ref<GameObject> gameControls{"gameControls"};
    Ref<GameObject> allPanels{"allPanels"};
    Ref<TextLabel> cashText{"cashText"};
    bool isPaused = false;
    bool isPressed = false;
    SoundClipPtr btnPress;
    /// The car gun on show, turned by the car's drag area.
    Ref<GameObject> Gun{"Gun"};
    /// The car's guns by "GunSelected" index.
    std::array<Ref<GameObject>, 4> GunList{Ref<GameObject>("GunList"), Ref<GameObject>("GunList"),
                                           Ref<GameObject>("GunList"), Ref<GameObject>("GunList")};
    /// The robot's guns, paired by index with GunList.
    std::array<Ref<GameObject>, 4> RoboGunList{Ref<GameObject>("RoboGunList"), Ref<GameObject>("RoboGunList"),
                                               Ref<GameObject>("RoboGunList"), Ref<GameObject>("RoboGunList")};
    /// The robot's aim, turned by the robot's drag area.
    Ref<GameObject> RoboAim{"RoboAim"};
    Ref<TouchDragArea> touchField{"touchField"};
    Ref<TouchDragArea> touchFieldRobo{"touchFieldRobo"};

    void awake() override;
    void start() override;
    void update() override;

    /// Hides the control groups and silences the police car.
    void HideControls();
    /// Sounds the police car and shows the car controls (after 0.3 s and 0.6 s) or the robot's.
    void ShowControls();
    /// Car flag on, health full.
    void AllStaticZero();

    void OnButtonPause();
    void OnButtonResumeLevel();
    void OnButtonRestartLevel();
    void OnButtonNextLevel();
    void OnButtonMainMenu();
    void OnBtnLightPress();
    void OnBtnReset();
    /// Shows the gun pair of "GunSelected" and aims with its car gun.
    void GunSelect();
    /// The GUN button: stores the next of the four guns in "GunSelected" (after gun 3, or from a
    /// stored value outside 0..3, gun 0), then GunSelect().
    void OnBtnNextGun();

private:
    void Starter();
    void ShowRoboControls();
    Sequence ShowControl();
    void click();
    void policeSiren(bool on);
};

}  // namespace rm
