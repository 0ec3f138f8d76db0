#include "game/scenes/scene_list.h"

#include "engine/core/engine.h"
#include "game/scenes/game_play_scene.h"
#include "game/scenes/objective_scene.h"
#include "game/scenes/sandbox_scene.h"

namespace rm {

void registerScenes(SceneManager& scenes) {
    scenes.registerScene("Objective_Scene", buildObjectiveScene);
    scenes.registerScene("Game_Play", buildGamePlayScene);
    scenes.registerScene("Sandbox", buildSandboxScene);
}

}  // namespace rm
