#include "game/level/hud_actions.h"

#include "engine/core/engine.h"
#include "engine/math/space.h"
#include "game/level/progress_keys.h"

namespace rm::hud {

void raiseLevelKeys(Engine& engine, int lvlNo, int unLockedLvl) {
    if (lvlNo == unLockedLvl) setKey(engine, keys::LevelOpen, getKey(engine, keys::LevelOpen) + 1);
    setKey(engine, keys::LevelNo, getKey(engine, keys::LevelNo) + 1);
}

void hideAllPanels(GameObject& allPanels) {
    Transform& panels = allPanels.transform();
    for (int i = 0; i < panels.childCount(); ++i) panels.child(i).gameObject().setActive(false);
}

void toggleVanLights(World& world, bool& isPressed) {
    GameObject* van = world.findWithTag("PlayerVan");
    if (!van) throw MissingReference("PlayerVan");
    GameObject& lights = van->transform().child(0).gameObject();
    isPressed = !isPressed;
    lights.setActive(isPressed);
}

void resetTilt(const Transform& hud, GameObject& target) {
    glm::quat own = hud.localRotation();
    target.transform().setLocalRotation(eulerToQuat({own.x, own.y, 0.0f}));
}

}  // namespace rm::hud
