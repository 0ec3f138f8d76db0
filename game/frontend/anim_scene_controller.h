#pragma once
// The mission briefing: waits for the scene's opening, types the level's objective one character
// at a time with a click each, and on OK fades and loads the level.
#include <array>
#include <memory>
#include <string>

#include "engine/audio/sound_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rm {

class TextLabel;

class AnimSceneController : public Component {
public:
    /// Objective of level i + 1 at entry i.
    static const std::array<std::string, 10> kMissionTexts;

    Ref<GameObject> missionPanel{"missionPanel"};
    Ref<GameObject> fadePanel{"fadePanel"};
    Ref<GameObject> loadingPanel{"loadingPanel"};
    Ref<TextLabel> missionText{"missionText"};
    std::string mission1;
    SoundClipPtr clip;
    SoundClipPtr btnPress;
    bool isMissionTyping = false;
    bool isFade = false;
    int lvlNo = 0;
    int l = 0;

    void awake() override;
    void start() override;
    void update() override;

    /// Picks the level's text and starts typing it.
    void Starter();
    /// Stops this component's sequences and types `str`, one character every `showtime` seconds.
    void StartMissionMessage(float showtime, const std::string& str);
    /// Types the next character, or marks the text complete.
    void missionOne(const std::string& st);
    /// Ends the briefing: clears the text, fades, shows the loading panel and loads the level.
    void OnButtonOK();
    /// Starts the fade in and out of the fade panel.
    void OnFade();

private:
    Sequence CamSwitch();
    Sequence MissionCorutine(float t, std::string str);
    Sequence StartFade();
    void playOnce(const SoundClipPtr& sound);
};

}  // namespace rm
