#pragma once
// The on-screen layer of a running level: resets the per-level shared state, shows the controls
// that fit the player's form, keeps cash and level image current, and handles the pause menu and
// result-panel buttons.
#include <memory>

#include "engine/audio/sound_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rm {

class TextLabel;

class GamePlayUIController : public Component {
public:
    int lvlNo = 0;
    Ref<GameObject> Shark{"Shark"};
    /// The form flag: 1 robot, 2 car.
    static int check;
    Ref<GameObject> SharkControls{"SharkControls"};
    Ref<GameObject> roboControls{"roboControls"};
    Ref<GameObject> CarControls{"CarControls"};
    Ref<GameObject> gameControls{"gameControls"};
    Ref<GameObject> allPanels{"allPanels"};
    Ref<GameObject> lvlsImages{"lvlsImages"};
    Ref<TextLabel> cashText{"cashText"};
    bool isPaused = false;
    bool isPressed = false;
    /// The level clock may run.
    static bool isTime;
    /// Elapsed play time is being counted.
    static bool isStart;
    SoundClipPtr btnPress;
    /// The pause button, hidden once a result panel is up (optional).
    Ref<GameObject> pauseButton{"pauseButton"};

    void awake() override;
    void start() override;
    void update() override;

    /// Hides every control group.
    void HideControls();
    /// Shows the control group for the current form (car controls after 0.3 s and 0.6 s);
    /// nothing once a result panel is up.
    void ShowControls();
    /// Puts the player's health back to full.
    void AllStaticZero();

    void OnButtonPause();
    void OnButtonResumeLevel();
    void OnButtonRestartLevel();
    void OnButtonNextLevel();
    void OnButtonMainMenu();
    void OnBtnLightPress();
    void OnBtnReset();

private:
    void Starter();
    void ShowRoboControls();
    Sequence ShowControl2();
    void click();
};

}  // namespace rm
