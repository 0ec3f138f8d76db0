/*
 * Holds the panel, time and scene steps that both gameplay HUDs share. The active children of
 * allPanels are the only record of a paused or finished level, so the state is read from them and
 * not kept here. pause(), resume() and nextLevel() return whether the caller should go on with its
 * own part.
 */
#include "game/level/hud_actions.h"

#include "engine/core/engine.h"
#include "engine/math/space.h"
#include "engine/storage/settings_store.h"
#include "game/level/level_catalog.h"
#include "game/level/progress_keys.h"

namespace rm::hud {

namespace {
// Index 0 is the pause panel; GamePlayController shows 1 for failure, 2 for a win and 5 for a
// crash.
GameObject& panel(GameObject& allPanels, int index) { return allPanels.transform().child(index).gameObject(); }

void raiseLevelKeys(Engine& engine, int lvlNo, bool moveOn) {
    // Groups the unlock and the new level number into one commit.
    SettingsStore::Batch batch(prefs(engine));
    unlockLevelAfter(engine, lvlNo);
    if (moveOn) setKey(engine, keys::LevelNo, getKey(engine, keys::LevelNo) + 1);
}

void hideAllPanels(GameObject& allPanels) {
    Transform& panels = allPanels.transform();
    for (int i = 0; i < panels.childCount(); ++i) panels.child(i).gameObject().setActive(false);
}
}  // namespace

bool levelEnded(GameObject& allPanels) {
    const Transform& panels = allPanels.transform();
    // The pause panel at 0 is left out, since a paused level has not ended. The count check allows
    // for a HUD with fewer panels.
    for (int index : {1, 2, 3, 5})
        if (index < panels.childCount() && panels.child(index).gameObject().activeSelf()) return true;
    return false;
}

bool pause(Engine& engine, GameObject& allPanels) {
    // Without this, pausing could lay the pause panel over a result; in resume() the same check
    // keeps a finished level frozen.
    if (levelEnded(allPanels)) return false;
    engine.time().timeScale = 0;
    panel(allPanels, 0).setActive(true);
    return true;
}

bool resume(Engine& engine, GameObject& allPanels) {
    if (levelEnded(allPanels)) return false;
    engine.time().timeScale = 1;
    panel(allPanels, 0).setActive(false);
    return true;
}

void restart(Engine& engine) { engine.scenes().loadScene("Objective_Scene"); }

void toMenu(Engine& engine, const std::string& menuScene) {
    // The menu is reached from a paused or finished level, where the scale is 0.
    engine.time().timeScale = 1;
    engine.scenes().loadScene(menuScene);
}

bool nextLevel(Engine& engine, GameObject& allPanels, int lvlNo) {
    // Level 10 is the last, so there is nothing to unlock or move on to.
    if (lvlNo == 10) {
        engine.scenes().loadScene("Level_Selection");
        return false;
    }
    if (!LevelCatalog::shipped().available(lvlNo + 1)) {
        // The win still opens it, but a level whose file failed its checks is never entered.
        raiseLevelKeys(engine, lvlNo, false);
        engine.time().timeScale = 1;
        engine.scenes().loadScene("Level_Selection");
        return false;
    }
    // After level 3 this opens level 4 and raises a stored LevelNo of 3 to 4, before the load, so
    // the next scene finds the new number.
    raiseLevelKeys(engine, lvlNo, true);
    hideAllPanels(allPanels);
    engine.time().timeScale = 1;
    engine.scenes().loadScene("Objective_Scene");
    return true;
}

void toggleVanLights(World& world, bool& isPressed) {
    GameObject* van = world.findWithTag("PlayerVan");
    if (!van) throw MissingReference("PlayerVan");
    GameObject& lights = van->transform().child(0).gameObject();
    // Flipped only after the van and its first child are found, so a missing van leaves the
    // caller's flag unchanged.
    isPressed = !isPressed;
    lights.setActive(isPressed);
}

void resetTilt(const Transform& hud, GameObject& target) {
    glm::quat own = hud.localRotation();
    target.transform().setLocalRotation(eulerToQuat({own.x, own.y, 0.0f}));
}

}  // namespace rm::hud
