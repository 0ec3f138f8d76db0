/*
 * Keeps the mission and level buttons in step with stored progress and leads from a mission to a
 * level to its briefing. Each update reads LevelOpen again, enables the buttons and starts a new
 * blink whenever the previous one has finished. The chosen mission and level travel in the statics
 * btnMission and lvlNoS, so a handler sets its number before calling the method that reads it.
 * Both numbers count from 1, the lists from 0.
 */
#include "game/frontend/level_selection.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/level/level_catalog.h"
#include "game/level/progress_keys.h"

namespace rm {

int LevelSelection::btnMission = 0;
int LevelSelection::lvlNoS = 0;

namespace {

// Checked access whose error names the list and the index: pressing mission 0 throws with
// "missionBtnContent[-1]".
Ref<GameObject>& entry(std::vector<Ref<GameObject>>& list, int index, const char* field) {
    if (index < 0 || index >= static_cast<int>(list.size()))
        throw std::out_of_range(std::string(field) + "[" + std::to_string(index) + "]");
    return list[static_cast<size_t>(index)];
}

// The loops over unlocked levels and open missions stop at the last button that exists, so a
// count the editor or the store got wrong cannot fail the whole frame step.
int within(int count, const std::vector<Ref<GameObject>>& list) {
    // Ten open levels with eight buttons give 8; a negative count stays negative, and the loops
    // then do nothing.
    return std::min(count, static_cast<int>(list.size()));
}

GameObject& firstChild(GameObject& owner) {
    const auto& children = owner.transform().children();
    if (children.empty()) throw MissingReference("first child of " + owner.name());
    return children.front()->gameObject();
}

}  // namespace

void LevelSelection::awake() {
    // Brings the stored value into 1..10 before anything is drawn, so the first level is open on
    // an empty save: 0 becomes 1, and 14 becomes 10.
    if (getKey(engine(), keys::LevelOpen) <= 0) setKey(engine(), keys::LevelOpen, 1);
    if (getKey(engine(), keys::LevelOpen) >= 11) setKey(engine(), keys::LevelOpen, 10);
    levelOpen = getKey(engine(), keys::LevelOpen);
}

void LevelSelection::start() { isBlink = false; }

void LevelSelection::update() {
    levelOpen = getKey(engine(), keys::LevelOpen);
    if (engine().input().backKeyUp() && platform() == PlatformKind::Handheld)
        engine().scenes().loadScene("Main_Menu");
    for (int i = 0; i < within(missionOpen, missionBtnContent); ++i)
        entry(missionBtnContent, i, "missionBtnContent")->requireComponent<Button>().interactable = true;
    for (int i = 0; i < within(levelOpen, levelBtn); ++i) {
        GameObject& button = entry(levelBtn, i, "levelBtn").get();
        button.setActive(true);
        // A level whose file is bad is shown greyed out; the catalog logged why when it read it.
        button.requireComponent<Button>().interactable = LevelCatalog::shipped().available(i + 1);
    }
    // The flag is set before the sequence starts and cleared at its end, so one blink runs at a
    // time. Each lasts about a second, and the next update begins another.
    if (!isBlink) {
        isBlink = true;
        startSequence(RingBlink(), "RingBlink");
    }
    // The level rings have a flag of their own, so the two blinks run independently of each other.
    if (!isBlinkLvl) {
        isBlinkLvl = true;
        startSequence(RingBlinkLevel(), "RingBlinkLevel");
    }
}

// Only the ring's image is switched, not its object or the button, so a button stays pressable
// while its ring is dark.
void LevelSelection::setRings(const std::vector<Ref<GameObject>>& owners, int count, bool on) {
    for (int i = 0; i < within(count, owners); ++i)
        firstChild(owners[static_cast<size_t>(i)].get()).requireComponent<Image>().setEnabled(on);
}

Sequence LevelSelection::RingBlink() {
    setRings(missionBtnContent, missionOpen, false);
    co_await wait(0.5);
    setRings(missionBtnContent, missionOpen, true);
    co_await wait(0.5);
    isBlink = false;
}

// levelOpen is read again after the first wait, so a change made by update in between is picked up
// when the rings come back on.
Sequence LevelSelection::RingBlinkLevel() {
    setRings(levelBtn, levelOpen, false);
    co_await wait(0.5);
    setRings(levelBtn, levelOpen, true);
    co_await wait(0.5);
    isBlinkLvl = false;
}

void LevelSelection::onBtnMission(int missionNo) {
    btnMission = missionNo;
    entry(missionBtnContent, missionNo - 1, "missionBtnContent")->requireComponent<Image>().crossFadeAlpha(0.1f, 0.5f,
                                                                                                         false);
    playClick();
    // Closing every panel first leaves just the chosen one open, whichever was open before.
    for (auto& panel : missionPanels) panel->setActive(false);
    onBtnSelect();
}

// Depends on btnMission having been set: its initial 0 gives index -1, which throws.
void LevelSelection::onBtnSelect() {
    GameObject& panel = entry(missionPanels, btnMission - 1, "missionPanels").get();
    panel.setActive(true);
    scroll->setActive(false);
    buttons->setActive(false);
    const auto& children = panel.transform().children();
    if (children.empty()) throw MissingReference("last child of " + panel.name());
    // The last child has an active switch of its own, so showing the panel alone would not bring
    // it up if it had been switched off.
    children.back()->gameObject().setActive(true);
}

void LevelSelection::OnBtnBackLevels() {
    playClick();
    // No need to know which panel was open: all are closed, then the two parts that onBtnSelect
    // hid come back.
    for (auto& panel : missionPanels) panel->setActive(false);
    scroll->setActive(true);
    buttons->setActive(true);
}

void LevelSelection::OnBtnLevel(int lvlNo) {
    playClick();
    lvlNoS = lvlNo;
    OnLevelSelect();
}

void LevelSelection::OnLevelSelect() {
    OnLoading();
    // Must be stored before the scene is loaded, because the briefing reads LevelNo as it starts.
    setKey(engine(), keys::LevelNo, lvlNoS);
    engine().scenes().loadScene("Objective_Scene");
}

void LevelSelection::OnLoading() {
    loading->setActive(true);
    bg->setActive(false);
}

void LevelSelection::OnBtnBack() {
    playClick();
    engine().scenes().loadScene("Vehicle");
}

void LevelSelection::playClick() { gameObject().requireComponent<AudioSource>().playOneShot(bsound); }

}  // namespace rm
