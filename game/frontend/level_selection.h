#pragma once
// Level and mission selection: the unlocked levels are pressable and their rings blink; mission
// buttons open the panels that hold the level buttons; a level leads on to its briefing.
#include <vector>

#include "engine/audio/sound_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/platform/platform.h"

namespace rm {

class LevelSelection : public Component {
public:
    /// Loading overlay, shown when a level is chosen.
    Ref<GameObject> loading{"loading"};
    /// Background, hidden under the loading overlay.
    Ref<GameObject> bg{"bg"};
    /// The mission list view.
    Ref<GameObject> scroll{"scroll"};
    /// The mission list's buttons.
    Ref<GameObject> buttons{"buttons"};
    /// Panel of mission m at entry m - 1.
    std::vector<Ref<GameObject>> missionPanels;
    /// Button of mission m at entry m - 1; its first child is the ring.
    std::vector<Ref<GameObject>> missionBtnContent;
    /// Button of level l at entry l - 1; its first child is the ring.
    std::vector<Ref<GameObject>> levelBtn;
    /// Highest unlocked level, copied from "LevelOpen".
    int levelOpen = 0;
    /// How many mission buttons, from the first, are enabled and blink.
    int missionOpen = 0;
    /// Click, played on the audio source of this object.
    SoundClipPtr bsound;
    /// Which platform the back key answers to; the phone's back button is the only one obeyed.
    PlatformKind (*platform)() = platformKind;

    void awake() override;
    void start() override;
    void update() override;

    /// A level button: leaves for the briefing of level `lvlNo`.
    void OnBtnLevel(int lvlNo);
    /// A mission button: opens the panel of mission `missionNo` (1-based).
    void onBtnMission(int missionNo);
    /// Back from a mission panel to the mission list.
    void OnBtnBackLevels();
    /// Back to vehicle selection.
    void OnBtnBack();
    /// Opens the panel of the last mission pressed.
    void onBtnSelect();
    /// Stores the chosen level and loads its briefing.
    void OnLevelSelect();
    /// Shows the loading overlay over the background.
    void OnLoading();

private:
    friend void resetGameStatics();

    Sequence RingBlink();
    Sequence RingBlinkLevel();
    void setRings(const std::vector<Ref<GameObject>>& owners, int count, bool on);
    void playClick();

    bool isBlink = false;
    bool isBlinkLvl = false;
    static int btnMission;
    static int lvlNoS;
};

}  // namespace rm
