#include "game/scenes/game_play_scene.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/math/space.h"
#include "engine/physics/box_collider.h"
#include "game/level/game_play_controller.h"
#include "game/level/game_play_ui_controller.h"
#include "game/level/kill_zone.h"
#include "game/level/level_layout.h"
#include "game/level/time_controller.h"
#include "game/scenes/enemy_placement.h"
#include "game/scenes/game_play_hud.h"
#include "game/scenes/level_content.h"
#include "game/scenes/player_rig.h"

namespace rm {

void buildGamePlayScene(Engine& engine) {
    World& world = engine.world();

    GameObject& controller = world.createObject("GameController");
    controller.setTag("GameController");
    auto& level = controller.addComponent<GamePlayController>();
    auto& timer = controller.addComponent<TimeController>();

    GameObject& hudObject = world.createObject("GamePlayUIController");
    hudObject.setTag("GameControllerUI");
    auto& hud = hudObject.addComponent<GamePlayUIController>();
    hudObject.addComponent<AudioSource>();
    GamePlayHud hudParts = buildGamePlayHud(world, hud, level, timer);

    buildPlayerRig(world, hudParts, level, hud);

    GameObject& content = world.createObject("levelObjects");
    GameObject& starts = world.createObject("positions");
    level.levelObjects = &content;
    for (int n = 1; n <= 10; ++n) {
        GameObject& start = world.createObject("StartPoint" + std::to_string(n), &starts);
        try {
            LevelLayout layout = loadLevelLayout(n);
            buildLevelContent(world, content, layout, n);
            start.transform().setPosition(layout.startPosition);
            start.transform().setRotation(yawRotation(layout.startYaw));
        } catch (const LevelFileError& e) {
            // The group keeps its place so later levels keep their child index.
            logError(e.what());
            world.createObject("Level" + std::to_string(n), &content).setActive(false);
        }
        level.positions.emplace_back("positions", &start);
    }

    GameObject& killZone = world.createObject("KillZone");
    killZone.transform().setPosition({0, -30, 0});
    killZone.addComponent<BoxCollider>(glm::vec3(4000, 20, 4000)).setTrigger(true);
    killZone.addComponent<KillZone>();

    placeAllEnemies(world);
}

}  // namespace rm
