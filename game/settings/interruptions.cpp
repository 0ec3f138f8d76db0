/*
 * Pauses a level by raising its own pause button's click, after ruling out a full-screen ad, a
 * missing HUD, a level already stopped and an open panel.
 */
#include "game/settings/interruptions.h"

#include "engine/ads/house_ad_network.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "game/level/game_play_ui_controller.h"
#include "game/settings/first_play_guide.h"

namespace rm {

namespace {

bool anyChildActive(GameObject& group) {
    Transform& t = group.transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (t.child(i).gameObject().activeSelf()) return true;
    return false;
}

}  // namespace

bool pauseRunningLevel(Engine& engine) {
    World& world = engine.world();
    // A full-screen ad keeps the screen; the level under it is left as the ad left it.
    if (auto* net = dynamic_cast<ads::HouseAdNetwork*>(engine.findService<ads::AdNetwork>()); net && net->fullScreenShowing())
        return false;
    GamePlayUIController* hud = world.findObjectOfType<GamePlayUIController>();
    // A time scale of 0 usually means frozen, but the first-play guide sets it too while a hint is
    // up, and that level must still pause.
    if (!hud || hud->isPaused || (engine.time().timeScale == 0 && !guideHoldsLevel(engine))) return false;
    if (GameObject* panels = hud->allPanels.tryGet(); panels && anyChildActive(*panels)) return false;
    GameObject* pause = world.find("OnButtonPause");
    Button* button = pause ? pause->getComponent<Button>() : nullptr;
    // Without a button nothing has been changed yet, so false is accurate.
    if (!button) return false;
    button->onClick.raise();
    return true;
}

}  // namespace rm
