#pragma once
// The level's countdown: counts game time down while the HUD lets the clock run, shows seconds
// left against the limit, and shows the time-over panel once the time is used up.
#include <array>
#include <memory>

#include "engine/audio/sound_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rm {

class AudioSource;
class GamePlayUIController;
class TextLabel;

class TimeController : public Component {
public:
    Ref<TextLabel> timeText{"timeText"};
    SoundClipPtr failSound;
    /// Time limit in seconds of level i + 1 at entry i.
    std::array<int, 10> timeToCompleteLevels{580, 180, 160, 370, 350, 330, 480, 470, 460, 510};
    int lvlNo = 0;
    /// Seconds left in the level.
    static float timeToCompleteLevel;
    /// The time-over steps have run.
    static bool isTimeOver;
    Ref<GameObject> allPanels{"allPanels"};
    Ref<GamePlayUIController> gpuicScript{"gpuicScript"};
    Ref<AudioSource> mainCamAudio{"mainCamAudio"};

    void start() override;
    void update() override;
    /// Reads the level and starts its countdown.
    void Starter();
};

}  // namespace rm
