#include "game/scenes/player_rig.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/kit/minimap.h"
#include "engine/kit/virtual_joystick.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "game/cameras/aim_view.h"
#include "game/cameras/camera_switch.h"
#include "game/cameras/chase_camera_level.h"
#include "game/cameras/follow_camera_keys.h"
#include "game/cameras/sight_clearing.h"
#include "game/cameras/smooth_follow.h"
#include "game/cameras/vehicle_camera.h"
#include "game/level/game_play_controller.h"
#include "game/level/game_play_ui_controller.h"
#include "game/player/aim_point.h"
#include "game/player/bullet_controller.h"
#include "game/player/car_transformation.h"
#include "game/player/lock_on.h"
#include "game/player/plyer_bullet_controller.h"
#include "game/player/rig_carrier.h"
#include "game/player/shot_tally.h"
#include "game/player/robot_transformation.h"
#include "game/player/shown_form_turn.h"
#include "game/scenes/game_play_hud.h"
#include "game/scenes/player_parts.h"
#include "game/scenes/ui_builder.h"

namespace rm {

namespace {

const glm::vec4 kPanel{0.08f, 0.10f, 0.16f, 0.78f};
const glm::vec4 kFire{0.85f, 0.25f, 0.18f, 0.92f};
const glm::vec4 kHeavy{0.20f, 0.70f, 0.95f, 0.92f};
const glm::vec4 kMorph{0.95f, 0.62f, 0.12f, 0.95f};

}  // namespace

using namespace rig;

PlayerRig buildPlayerRig(World& world, const GamePlayHud& hudParts, GamePlayController& level,
                         GamePlayUIController& hud) {
    // The player's projectiles fly through the player's own bodies and through each other.
    Layers::setCollision(layers::Player, layers::PlayerProjectile, false);
    Layers::setCollision(layers::PlayerProjectile, layers::PlayerProjectile, false);

    PlayerRig rig;
    GameObject& canvas = *hudParts.safeArea;

    // Sticks: the robot's in its panel (turn and walk through the transform), the car's in its
    // panel (read by the car's own drive, a dynamic body).
    VirtualJoystick& joystick1 = makeVirtualJoystick(world, *hudParts.roboControls, "joystick1", {0, 1}, {260, -260}, 150);
    joystick1.xMotion = MotionKind::TurnAboutVertical;
    joystick1.yMotion = MotionKind::MoveForward;
    joystick1.turnRate = 100;
    joystick1.moveSpeed = 7;
    VirtualJoystick& joystick2 = makeVirtualJoystick(world, *hudParts.CarControls, "joystick2", {0, 1}, {260, -260}, 150);

    rig.robot = &buildRobot(world, hudParts);
    for (int i = 0; i < 5; ++i) rig.cars.push_back(&buildCar(world, i, hudParts, joystick2));
    joystick1.setXTarget(rig.robot);
    joystick1.setYTarget(rig.robot);
    joystick2.setYTarget(rig.robot);
    GameObject& roboRig = buildRoboTransformation(world);
    GameObject& carRig = buildCarTransformation(world);

    // The main camera: the follow camera in play, the chase camera beside it for the chase level.
    GameObject& camera = world.createObject("mc");
    rig.camera = &camera;
    camera.setTag("MainCamera");
    auto& lens = camera.addComponent<Camera>();
    lens.fieldOfView = 60;
    lens.farClip = 900;
    auto& music = camera.addComponent<AudioSource>();
    music.clip = synthMusicLoop();
    music.kind = SoundKind::Music;
    music.kind = SoundKind::Music;
    music.loop = true;
    music.volume = 0.5f;
    music.playOnAwake = true;
    auto& follow = camera.addComponent<SmoothFollow>();
    follow.target = &rig.robot->transform().child(0).gameObject();
    follow.distance = 3.04f;
    follow.height = 1.16f;
    auto& chase = camera.addComponent<VehicleCamera>();
    chase.target = rig.robot;
    chase.distance = 9.09f;
    chase.height = 4.8f;
    chase.Angle = 11.52f;
    // Nothing pulls the chase camera in: a wall close behind the player would put the lens over
    // the player's head with the player out of the frame. What stands between shows see-through.
    chase.lineOfSightMask = LayerMask::none();
    chase.cameraSwitchView.assign(3, Ref<GameObject>("cameraSwitchView"));
    chase.setEnabled(false);
    // "DRAG TO AIM" turns the view both cameras leave, and the reticle at its centre reads it.
    camera.addComponent<AimView>();
    camera.addComponent<AimPoint>().blockers =
        ~(LayerMask::layer(layers::Player) | LayerMask::layer(layers::PlayerProjectile) |
          LayerMask::layer(layers::EnemyProjectile));
    camera.addComponent<LockOn>();
    // The opening view holds the controls back for the first seconds of the level; later the
    // player steps the follow camera through the anchors beside the form it follows.
    auto& views = camera.addComponent<CameraSwitch>();
    camera.addComponent<FollowCameraKeys>();
    // Whatever stands between either camera and the player shows see-through: everything but the
    // player's own bodies, the shots and the ground.
    camera.addComponent<SightClearing>().blockers =
        ~(LayerMask::layer(layers::Player) | LayerMask::layer(layers::PlayerProjectile) |
          LayerMask::layer(layers::EnemyProjectile) | LayerMask::layer(layers::Ground));

    // HUD: shared controls, then each form's panel.
    GameObject& common = *hudParts.gameControls;
    GameObject& robo = *hudParts.roboControls;
    GameObject& carPanel = *hudParts.CarControls;
    turnStrip(world, common);
    Button& view = uiButton(world, common, "OnCamera", {ui::TopRight, ui::TopRight, {-30, 510}, {120, 120}}, "VIEW",
                            kPanel, 0, 34);
    bindClick(view, level, &GamePlayController::OnCamera);
    Button& lift = uiButton(world, common, "OnRefreshBtn", {ui::TopRight, ui::TopRight, {-166, 510}, {120, 120}},
                            "LIFT", kPanel, 0, 34);
    bindToShownBodies(lift, rig);
    Button& nextView = uiButton(world, common, "SwitchCamera", {ui::TopRight, ui::TopRight, {-302, 510}, {120, 120}},
                                "CAM", kPanel, 0, 34);
    bindClick(nextView, views, &CameraSwitch::SwitchCamera);
    // The chase level's camera steps through its own views from the same place.
    Button& nextChaseView = uiButton(world, common, "CameraSwitch", {ui::TopRight, ui::TopRight, {-302, 510}, {120, 120}},
                                     "CAM", kPanel, 0, 34);
    bindClick(nextChaseView, chase, static_cast<void (VehicleCamera::*)()>(&VehicleCamera::CameraSwitch));
    Minimap& map = buildMinimap(world, canvas);
    // The damage flash marks the screen's own edges, beyond the safe area.
    buildDamageFeedback(world, *hudParts.canvas, *hudParts.healthBar->getComponent<Image>());
    buildShoreWarning(world, canvas);

    const UiPlace morphPlace{ui::BottomRight, ui::BottomRight, {-40, -316}, {200, 120}};
    Button& toCar = uiButton(world, robo, "OncarClick", morphPlace, "CAR", kMorph);
    Button& toCarChase = uiButton(world, robo, "OnCarClick", morphPlace, "CAR", kMorph);
    Button& toRobot = uiButton(world, carPanel, "OnRoboClick", morphPlace, "ROBOT", kMorph);
    // The animated switcher's own button for the same handler name takes a suffix.
    Button& toRobotChase = uiButton(world, carPanel, "OnRoboClick2", morphPlace, "ROBOT", kMorph);

    PressButton& roboFire = pressButton(world, robo, "OnRoboFireDown", {ui::BottomRight, ui::BottomRight, {-290, -50}, {170, 170}},
                                        "FIRE", kFire);
    PressButton& heavyFire = pressButton(world, robo, "RoboFireBtn", {ui::BottomRight, ui::BottomRight, {-50, -90}, {210, 210}},
                                         "CANNON", kHeavy);
    PressButton& carFire = pressButton(world, carPanel, "OnCarFireDown", {ui::BottomRight, ui::BottomRight, {-60, -70}, {200, 200}},
                                       "FIRE", kFire);

    // Switchers and weapons.
    GameObject& controller = world.createObject("PlayerController");
    rig.controller = &controller;
    auto& morph = controller.addComponent<RobotTransformation>();
    morph.joystick1 = &joystick1;
    morph.joystick2 = &joystick2;
    morph.GamePanel = &common;
    for (GameObject* car : rig.cars) morph.cars.emplace_back("cars", car);
    morph.roboTransformation = &roboRig;
    morph.Robot = rig.robot;
    morph.sharkControls = hudParts.SharkControls;
    morph.RoboControls = &robo;
    morph.CarControls = &carPanel;
    bindClick(toCar, morph, &RobotTransformation::OncarClick);
    bindClick(toRobot, morph, &RobotTransformation::OnRoboClick);

    auto& chaseMorph = controller.addComponent<CarTransformation>();
    chaseMorph.camRef = &carRig.transform().child(0).gameObject();
    chaseMorph.playerAnim = carRig.getComponent<Animator>();
    chaseMorph.carTransformation = &carRig;
    chaseMorph.Robot = rig.robot;
    chaseMorph.car = rig.cars[0];
    chaseMorph.CarControls = &carPanel;
    chaseMorph.RoboControls = &robo;
    chaseMorph.mccScript = &map;
    bindClick(toCarChase, chaseMorph, &CarTransformation::OnCarClick);
    bindClick(toRobotChase, chaseMorph, &CarTransformation::OnRoboClick);

    controller.addComponent<ShotTally>();
    auto& gun = controller.addComponent<PlyerBulletController>();
    gun.GSound = synthShot();
    for (int i = 0; i < 5; ++i) gun.carspos.emplace_back("carspos", world.findIncludingInactive("carspos" + std::to_string(i)));
    gun.RoboBulletPos = world.findIncludingInactive("RoboBulletPos");
    Template spark = sparkTemplate();
    gun.PBullet1 = shotTemplate(false, spark);
    bindDown(roboFire, gun, &PlyerBulletController::OnRoboFireDown);
    bindUp(roboFire, gun, &PlyerBulletController::OnRoboFireUp);
    bindDown(carFire, gun, &PlyerBulletController::OnCarFireDown);
    bindUp(carFire, gun, &PlyerBulletController::OncarFireUp);

    auto& cannon = controller.addComponent<BulletController>();
    cannon.impactEffect = impactTemplate();
    cannon.GSound = synthHeavyShot();
    cannon.RoboFireBtn = &heavyFire.gameObject();
    cannon.bulletTemplate = shotTemplate(true, spark);
    cannon.RobobulletSpawn = world.findIncludingInactive("RobobulletSpawn");
    cannon.PlayerRobot = rig.robot;
    bindDown(heavyFire, cannon, &BulletController::RoboFireDown);
    bindUp(heavyFire, cannon, &BulletController::RoboFireUp);

    auto& chaseLevel = controller.addComponent<ChaseCameraLevel>();
    chaseLevel.follow = &follow;
    chaseLevel.chase = &chase;
    chaseLevel.carSwitch = &chaseMorph;
    for (Button* b : {&toCar, &toRobot, &view, &nextView}) chaseLevel.followOnly.emplace_back("followOnly", &b->gameObject());
    // The strip turns the form the form flag names, which the chase level's switcher leaves alone:
    // there the form on show is turned as well.
    auto& shownTurn = controller.addComponent<ShownFormTurn>();
    shownTurn.robot = rig.robot;
    chaseLevel.shownTurn = &shownTurn;
    for (Button* b : {&toCarChase, &toRobotChase, &nextChaseView})
        chaseLevel.chaseOnly.emplace_back("chaseOnly", &b->gameObject());

    // Hidden objects ride along with the form on show: both transformation objects, and the
    // minimap's centre, which in the chase level the animated switcher moves onto a form itself.
    GameObject& blip = world.createObject("PlayerBlip");
    blip.setActive(false);
    map.setCenterTarget(&blip);
    map.addMarker(rig.robot, {1, 1, 1, 1});
    for (GameObject* car : rig.cars) map.addMarker(car, {1, 1, 1, 1});
    for (GameObject* carried : {&roboRig, &carRig, &blip}) {
        auto& carrier = controller.addComponent<RigCarrier>();
        carrier.rig = carried;
        carrier.forms.emplace_back("forms", rig.robot);
        for (GameObject* car : rig.cars) carrier.forms.emplace_back("forms", car);
    }

    // The level components' player references.
    level.PlayerRobot = rig.robot;
    level.mainCamAudio = &music;
    hud.Shark = rig.robot;
    return rig;
}

}  // namespace rm
