/*
 * Types the stored level's mission text into a label and runs a fade panel whose alpha moves every
 * frame in update. Control goes from start through CamSwitch and Starter to StartMissionMessage;
 * after that MissionCorutine starts a fresh copy of itself for each character until missionOne
 * reports the end. The typing position l and the text in mission1 are shared by these steps.
 */
#include "game/frontend/anim_scene_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "game/level/progress_keys.h"

namespace rm {

// The line break is two characters, \r and \n, and each of them takes a typing step and a click of
// its own.
const std::array<std::string, 10> AnimSceneController::kMissionTexts{
    "Level 1\r\nDestroy two enemy eagles to win the level.",
    "Level 2\r\nDestroy three enemy eagles to win the level.",
    "Level 3\r\nDestroy three enemy eagles to win the level.",
    "Level 4\r\nDestroy four enemy eagles to win the level.",
    "Level 5\r\nDestroy four enemy eagles to win the level.",
    "Level 6\r\nDestroy five enemy eagles to win the level.",
    "Level 7\r\nDestroy five enemy eagle to win the level.",
    "Level 8\r\nDestroy six enemy eagles to win the level.",
    "Level 9\r\nDestroy six enemy eagles to win the level.",
    "Level 10\r\nDestroy seven enemy eagles win the level.",
};

void AnimSceneController::awake() {
    setKey(engine(), keys::Mode, 0);
    lvlNo = getKey(engine(), keys::LevelNo);
    bool day1 = lvlNo == 3 || lvlNo == 4 || lvlNo == 7 || lvlNo == 8;
    logInfo(std::string(day1 ? "Day1 :" : "Day2 :") + std::to_string(lvlNo));
}

void AnimSceneController::start() {
    lvlNo = getKey(engine(), keys::LevelNo);
    engine().time().timeScale = 1;
    startSequence(CamSwitch(), "CamSwitch");
}

// With the 0.3 s of the delayed call, Starter runs about 1.05 s after start, and the first
// character follows 0.1 s later.
Sequence AnimSceneController::CamSwitch() {
    co_await wait(0.75);
    invoke("Starter", 0.3, [this] { Starter(); });
}

void AnimSceneController::Starter() {
    lvlNo = getKey(engine(), keys::LevelNo);
    // Keeps the table lookup in range; for any other level number no typing starts.
    if (lvlNo < 1 || lvlNo > 10) return;
    mission1 = kMissionTexts.at(lvlNo - 1);
    StartMissionMessage(0.1f, mission1);
}

void AnimSceneController::StartMissionMessage(float showtime, const std::string& str) {
    // Ends a typing chain that may still be running, so that two chains never advance l at once.
    stopAllSequences();
    isMissionTyping = false;
    startSequence(MissionCorutine(showtime, str), "MissionCorutine");
}

// The text is taken by value because the sequence outlives the call that starts it.
// isMissionTyping becomes true when the text is complete, and that ends the chain. A text of n
// characters takes n + 1 rounds: the last one adds nothing and sets the flag.
Sequence AnimSceneController::MissionCorutine(float t, std::string str) {
    if (isMissionTyping) co_return;
    co_await wait(t);
    playOnce(clip);
    missionOne(str);
    startSequence(MissionCorutine(t, str), "MissionCorutine");
}

void AnimSceneController::missionOne(const std::string& st) {
    // The length comes from st but the character from mission1, so both must hold the same text,
    // as Starter ensures; at() throws if mission1 is shorter.
    if (l < static_cast<int>(st.size())) {
        missionText->setText(missionText->text() + mission1.at(l));
        ++l;
    } else {
        isMissionTyping = true;
    }
}

void AnimSceneController::update() {
    Image& image = fadePanel->requireComponent<Image>();
    glm::vec4 color = image.color;
    if (isFade) {
        if (color.a < 255.0f) color.a += 0.075f;
    } else if (color.a > 0.0f) {
        color.a -= 0.05f;
    }
    image.color = color;
}

// Only switches the panel and the direction flag; the alpha itself is stepped by update during the
// two waits.
Sequence AnimSceneController::StartFade() {
    fadePanel->setActive(true);
    isFade = true;
    co_await wait(0.55);
    isFade = false;
    co_await wait(0.9);
    fadePanel->setActive(false);
}

void AnimSceneController::OnFade() { startSequence(StartFade(), "StartFade"); }

void AnimSceneController::OnButtonOK() {
    playOnce(btnPress);
    engine().time().timeScale = 1;
    // Must come before the label is cleared and the fade is started: otherwise typing would go on
    // into the empty label, or the new fade would be stopped as well.
    stopAllSequences();
    missionText->setText("");
    missionPanel->setActive(false);
    missionText->gameObject().setActive(false);
    startSequence(StartFade(), "StartFade");
    loadingPanel->setActive(true);
    engine().scenes().loadScene("Game_Play");
}

void AnimSceneController::playOnce(const SoundClipPtr& sound) {
    gameObject().requireComponent<AudioSource>().playOneShot(sound);
}

}  // namespace rm
