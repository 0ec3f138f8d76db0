#include "game/scenes/game_play_scene.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/kit/virtual_joystick.h"
#include "engine/math/space.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/art/prop_models.h"
#include "game/level/game_play_controller.h"
#include "game/level/game_play_ui_controller.h"
#include "game/level/kill_zone.h"
#include "game/level/level_layout.h"
#include "game/level/time_controller.h"
#include "game/scenes/game_play_hud.h"
#include "game/scenes/level_content.h"

namespace rm {

namespace {

GameObject& buildPlayerRobot(World& world) {
    GameObject& robot = world.createObject("PlayerRobot");
    robot.setTag("Player");
    robot.setLayer(layers::Player);
    Material steel;
    robot.addComponent<MeshRenderer>(simpleRobotModel(), steel).castsBlobShadow = true;
    robot.addComponent<CapsuleCollider>(0.6f, 2.4f, glm::vec3(0, 1.2f, 0));
    // Walked by its stick through the transform; as a kinematic body it still pushes props.
    robot.addComponent<RigidBody>().setKinematic(true);
    return robot;
}

GameObject& buildMainCamera(World& world, GameObject& follow) {
    // Until the follow camera takes over, the camera rides behind the robot's shoulder.
    GameObject& camera = world.createObject("mc", &follow);
    camera.setTag("MainCamera");
    camera.transform().setLocalPosition({0, 5.5f, -9});
    camera.transform().setLocalRotation(eulerToQuat({18, 0, 0}));
    auto& cam = camera.addComponent<Camera>();
    cam.fieldOfView = 60;
    cam.farClip = 900;
    auto& music = camera.addComponent<AudioSource>();
    music.clip = synthMusicLoop();
    music.loop = true;
    music.volume = 0.5f;
    music.playOnAwake = true;
    return camera;
}

}  // namespace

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

    GameObject& robot = buildPlayerRobot(world);
    GameObject& camera = buildMainCamera(world, robot);
    level.PlayerRobot = &robot;
    level.mainCamAudio = camera.getComponent<AudioSource>();
    hud.Shark = &robot;

    VirtualJoystick& stick = makeVirtualJoystick(world, *hudParts.roboControls, "RoboJoystick", {0, 1}, {260, -260}, 150);
    stick.xMotion = MotionKind::TurnAboutVertical;
    stick.yMotion = MotionKind::MoveForward;
    stick.turnRate = 110;
    stick.moveSpeed = 9;
    stick.setXTarget(&robot);
    stick.setYTarget(&robot);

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
}

}  // namespace rm
