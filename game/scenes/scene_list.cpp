#include "game/scenes/scene_list.h"

#include "engine/core/engine.h"
#include "game/scenes/sandbox_scene.h"

namespace rm {

void registerScenes(SceneManager& scenes) {
    scenes.registerScene("Sandbox", buildSandboxScene);
}

}  // namespace rm
