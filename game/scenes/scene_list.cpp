/*
 * Ties each scene name to the function that builds it, so the scene manager can find a builder by
 * name; registering builds nothing.
 */
#include "game/scenes/scene_list.h"

#include "engine/core/engine.h"
#include "game/scenes/consent_scene.h"
#include "game/scenes/game_play_scene.h"
#include "game/scenes/level_selection_scene.h"
#include "game/scenes/main_menu_scene.h"
#include "game/scenes/objective_scene.h"
#include "game/scenes/sandbox_scene.h"
#include "game/scenes/settings_panel.h"
#include "game/scenes/start_menu_scene.h"
#include "game/scenes/vehicle_scene.h"

namespace rm {

// The spelling of these names is uneven, as in "Start_menu" beside "Main_Menu", so code that asks
// for a scene should copy the string exactly.
void registerScenes(SceneManager& scenes) {
    scenes.registerScene("Consent", buildConsentScene);
    scenes.registerScene("Start_menu", buildStartMenuScene);
    scenes.registerScene("Main_Menu", buildMainMenuScene);
    scenes.registerScene("Vehicle", buildVehicleScene);
    scenes.registerScene("Level_Selection", buildLevelSelectionScene);
    scenes.registerScene("Objective_Scene", buildObjectiveScene);
    scenes.registerScene("Game_Play", buildGamePlayScene);
    scenes.registerScene("Sandbox", buildSandboxScene);
    scenes.registerScene("Settings", buildSettingsScene);
}

}  // namespace rm
