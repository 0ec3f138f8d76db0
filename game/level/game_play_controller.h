#pragma once
// The rules of one running level: its content and start point, the kill count against the level's
// total, elapsed play time, the win and its reward, and the failure and crash panels.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/sound_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rm {

class AudioSource;
class GamePlayUIController;
class TextLabel;

class GamePlayController : public Component {
public:
    /// Enemies to destroy in levels 1..10.
    static constexpr std::array<int, 10> kEnemyTotals{2, 3, 3, 4, 4, 5, 5, 6, 6, 7};

    std::vector<Ref<GameObject>> positions;  ///< start point of level i + 1 at entry i
    Ref<GameObject> PlayerRobot{"PlayerRobot"};
    Ref<GameObject> mc{"mc"};
    int totalEnemies = 0;
    Ref<TextLabel> remainiingEnemies{"remainiingEnemies"};
    int lvlNo = 0;
    Ref<GameObject> allPanels{"allPanels"};
    Ref<GameObject> levelObjects{"levelObjects"};
    Ref<GamePlayUIController> gpuiScript{"gpuiScript"};
    SoundClipPtr failSound;
    SoundClipPtr winSound;
    Ref<AudioSource> mainCamAudio{"mainCamAudio"};
    Ref<TextLabel> pointsText{"pointsText"};
    Ref<TextLabel> timeText{"timeText"};
    Ref<TextLabel> failText{"failText"};
    int timesClick = 0;
    int ntime = 0;
    float myTime = 0;

    void start() override;
    void update() override;

    /// Reads the level keys and activates the level's content (reloads the scene for level 0).
    void Starter();
    /// Puts the robot at the level's start point.
    void playerPos();
    /// Called by every enemy at the end of its death sequence: wins once enough have died.
    void CheckWin();
    /// Pays the reward, shows the win panel, freezes the game and unlocks the next level.
    void Win();
    /// Shows the failure panel with `msg` and freezes the game.
    void Failed(const std::string& msg);
    /// Fails with "Mission Failed" after one second of game time.
    void CallFail();
    /// Shows the crash panel and freezes the game.
    void Crashed();
    /// Applies the next of the follow camera's three view presets for the current form.
    void OnCamera();

private:
    Sequence WaitFail();
    bool levelInRange() const { return lvlNo >= 1 && lvlNo <= 10; }
    bool reloading_ = false;
};

}  // namespace rm
