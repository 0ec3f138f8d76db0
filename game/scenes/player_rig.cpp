#include "game/scenes/player_rig.h"

#include <cmath>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/kit/minimap.h"
#include "engine/kit/touch_axis_strip.h"
#include "engine/kit/virtual_joystick.h"
#include "engine/math/space.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/hud_icons.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/rect_transform.h"
#include "game/art/mech_rig.h"
#include "game/art/player_models.h"
#include "game/cameras/camera_switch.h"
#include "game/cameras/chase_camera_level.h"
#include "game/cameras/smooth_follow.h"
#include "game/cameras/vehicle_camera.h"
#include "game/cameras/vehicle_camera_new.h"
#include "game/level/game_play_controller.h"
#include "game/level/game_play_ui_controller.h"
#include "game/level/hurdle_detection.h"
#include "game/player/bullet.h"
#include "game/player/bullet_controller.h"
#include "game/player/car_drive.h"
#include "game/player/car_transformation.h"
#include "game/player/destroy_bullet.h"
#include "game/player/effect_fade.h"
#include "game/player/forward.h"
#include "game/player/launch_speed.h"
#include "game/player/plyer_bullet_controller.h"
#include "game/player/press_button.h"
#include "game/player/rig_carrier.h"
#include "game/player/rm_raycast.h"
#include "game/player/robot_stride.h"
#include "game/player/robot_transformation.h"
#include "game/player/tyrerotate.h"
#include "game/scenes/game_play_hud.h"
#include "game/scenes/level_content.h"
#include "game/scenes/ui_builder.h"

namespace rm {

namespace {

const glm::vec4 kPanel{0.08f, 0.10f, 0.16f, 0.78f};
const glm::vec4 kFire{0.85f, 0.25f, 0.18f, 0.92f};
const glm::vec4 kHeavy{0.20f, 0.70f, 0.95f, 0.92f};
const glm::vec4 kMorph{0.95f, 0.62f, 0.12f, 0.95f};

// The chase level's main camera keeps off the player's own bodies and sees through projectiles:
// only the level's solid props (walls, buildings, traffic, lights) block its view.
const LayerMask kSightBlockers = LayerMask::layer(layers::Default);

// The mech is built at 1 and shown smaller, sized to the follow camera's robot presets.
constexpr float kMechScale = 0.75f;

GameObject& child(World& world, GameObject& parent, const std::string& name, glm::vec3 position,
                  glm::vec3 euler = glm::vec3(0)) {
    GameObject& o = world.createObject(name, &parent);
    o.transform().setLocalPosition(position);
    o.transform().setLocalRotation(eulerToQuat(euler));
    return o;
}

// Three fixed views a chase camera can glide to: high behind, low beside, in front looking back.
void viewAnchors(World& world, GameObject& body, const std::string& name, float scale) {
    GameObject& views = child(world, body, name, {0, 0, 0});
    child(world, views, name + "1", glm::vec3(0, 4.5f, -9) * scale, {20, 0, 0});
    child(world, views, name + "2", glm::vec3(5.5f, 1.2f, 0.5f) * scale, {5, -90, 0});
    child(world, views, name + "3", glm::vec3(0, 1.4f, 7) * scale, {8, 180, 0});
}

void playerBody(GameObject& body, const GamePlayHud& hudParts) {
    body.setTag("Player");
    body.setLayer(layers::Player);
    auto& harm = body.addComponent<HurdleDetection>();
    harm.healthBar = hudParts.healthBar->getComponent<Image>();
    harm.crashS = synthCrash();
    body.addComponent<AudioSource>();
}

// --- the robot -------------------------------------------------------------------------------

GameObject& buildRobot(World& world, const GamePlayHud& hudParts) {
    GameObject& robot = world.createObject("PlayerRobot");
    robot.transform().setLocalScale(glm::vec3(kMechScale));
    // Child 0, the follow camera's focus: just over the head, so that the ray through the middle of
    // the screen (the cannon's aim) passes over the robot into the world ahead.
    child(world, robot, "RobotFocus", {0, 2.9f, 0});
    viewAnchors(world, robot, "RobotViews", 0.7f);           // child 1: the chase camera's views
    buildMechParts(world, robot, "", 1.0f);
    playerBody(robot, hudParts);

    auto& body = robot.addComponent<RigidBody>();
    body.setMass(250);
    body.setFreezeRotation(true);  // it turns only as its stick turns it
    body.setDrag(0.5f);
    robot.addComponent<CapsuleCollider>(0.6f, 2.45f, glm::vec3(0, 1.225f, 0));

    GameObject& cannonArm = *mechPart(robot, mech::ArmL);
    GameObject& gunArm = *mechPart(robot, mech::ArmR);
    GameObject& heavyMuzzle = child(world, cannonArm, "RobobulletSpawn", {0, 0, 1.7f});
    heavyMuzzle.addComponent<RMRaycast>();
    child(world, gunArm, "RoboBulletPos", {0, 0.05f, 1.5f});

    // The cannon kicks up and back and settles again.
    auto& clips = robot.addComponent<ClipPlayer>();
    clips.addClip("FireWeaponArmLeft", [](GameObject& root, float t) {
        GameObject* arm = mechPart(root, mech::ArmL);
        if (!arm) return;
        float kick = t < 0.06f ? t / 0.06f : std::max(0.0f, 1 - (t - 0.06f) / 0.3f);
        arm->transform().setLocalRotation(eulerToQuat({-28 * kick, 0, 0}));
        arm->transform().setLocalPosition(glm::vec3(-0.85f, 1.85f, 0.05f - 0.25f * kick));
    }, 0.4f);

    auto& stride = robot.addComponent<RobotStride>();
    stride.legL = mechPart(robot, mech::LegL);
    stride.legR = mechPart(robot, mech::LegR);
    stride.radius = 0.6f * kMechScale;
    stride.probeHeight = 1.2f * kMechScale;
    stride.blockers = ~(LayerMask::layer(layers::Player) | LayerMask::layer(layers::PlayerProjectile));
    for (Transform* part : robot.transform().children())
        if (auto* mesh = part->gameObject().getComponent<MeshRenderer>()) mesh->castsBlobShadow = part->gameObject().name() == "Torso";
    return robot;
}

// --- the cars --------------------------------------------------------------------------------

GameObject& buildCar(World& world, int index, const GamePlayHud& hudParts,
                     VirtualJoystick& stick) {
    const CarLook& look = carLook(index);
    const std::string n = std::to_string(index);
    GameObject& car = world.createObject("cars" + n);
    child(world, car, "CarFocus" + n, {0, 1.0f, 0});        // child 0
    viewAnchors(world, car, "CarViews" + n, 1.0f);           // child 1
    playerBody(car, hudParts);
    car.getComponent<AudioSource>()->clip = synthEngineHum();
    car.getComponent<AudioSource>()->loop = true;
    car.getComponent<AudioSource>()->volume = 0.18f;
    car.getComponent<AudioSource>()->playOnAwake = true;

    GameObject& shell = child(world, car, "Body" + n, {0, 0, 0});
    auto& paint = shell.addComponent<MeshRenderer>(carBodyModel(index), Material{});
    paint.castsBlobShadow = true;

    // Heavy, low and unable to roll over: a keel capsule rides over kerbs, a box holds the body.
    auto& body = car.addComponent<RigidBody>();
    body.setMass(1300);
    body.setRotationLocks({true, false, true});
    body.setAngularDrag(2);
    const float keel = 0.42f;
    const float bodyBottom = 2 * keel;
    car.addComponent<BoxCollider>(glm::vec3(look.size.x, look.size.y - bodyBottom, look.size.z),
                                  glm::vec3(0, bodyBottom + (look.size.y - bodyBottom) * 0.5f, 0));
    GameObject& keelObject = child(world, car, "Keel" + n, {0, keel, 0}, {90, 0, 0});
    keelObject.addComponent<CapsuleCollider>(keel, look.size.z * 0.95f);

    auto& drive = car.addComponent<CarDrive>();
    drive.stick = &stick;
    drive.wheelRadius = look.wheelRadius;
    const float r = look.wheelRadius;
    struct Corner {
        const char* name;
        float x, z;
        bool front;
    } corners[] = {{"FL", -1, look.frontAxle, true}, {"FR", 1, look.frontAxle, true},
                   {"RL", -1, look.rearAxle, false}, {"RR", 1, look.rearAxle, false}};
    for (const Corner& c : corners) {
        glm::vec3 at(c.x * look.wheelTrack, r, c.z);
        GameObject* holder = &car;
        if (c.front) {
            holder = &child(world, car, std::string("Steer") + c.name + n, at);
            drive.steerPivots.emplace_back("steerPivots", holder);
            at = glm::vec3(0);
        }
        GameObject& wheel = child(world, *holder, std::string("Wheel") + c.name + n, at);
        wheel.addComponent<MeshRenderer>(wheelModel(r, look.wheelWidth), Material{});
        wheel.addComponent<tyrerotate>().yRotation = 0;
        drive.wheels.emplace_back("wheels", &wheel);
    }

    child(world, car, "carspos" + n, look.muzzle);
    GameObject& lamps = child(world, car, "Headlights" + n, look.headlights);
    lamps.setTag("PlayerVan");
    GameObject& beams = child(world, lamps, "Beams" + n, {0, 0, 0});
    Material glow;
    glow.baseColor = {1, 0.96f, 0.75f, 0.22f};
    glow.emissive = {0.5f, 0.46f, 0.3f};
    glow.unlit = true;
    glow.transparent = true;
    glow.doubleSided = true;
    beams.addComponent<MeshRenderer>(headlightBeamModel(look.headlights.x), glow);
    beams.setActive(false);

    car.addComponent<forward>();

    // A small mirror view of the car from ahead, looking back down the road behind it.
    GameObject& mirror = child(world, car, "RearView" + n, {0, 2, 6}, {0, 180, 0});
    auto& lens = mirror.addComponent<Camera>();
    lens.viewport = {0.4f, 0.74f, 0.2f, 0.15f};
    lens.depth = 1;
    lens.farClip = 220;
    auto& rear = mirror.addComponent<VehicleCameraNew>();
    rear.target = &car;
    rear.yRotation = 180;
    rear.distance = 7;
    rear.height = 1.4f;
    rear.Angle = 6;
    rear.lineOfSightMask = kSightBlockers;

    car.setActive(false);
    return car;
}

// --- the transformation objects ----------------------------------------------------------------

float eased(float t) {
    t = glm::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// The mech leaps clear of the car it unfolds from (which stays shown meanwhile) and lands.
float leap(float t) { return 1.6f * std::sin(3.14159265f * glm::clamp(t, 0.0f, 1.0f)); }

GameObject& buildRoboTransformation(World& world) {
    GameObject& rig = world.createObject("roboTransformation");
    rig.transform().setLocalScale(glm::vec3(kMechScale));
    child(world, rig, "RigFocus", {0, 2.4f, 0});  // child 0, high enough to see over the car
    buildMechParts(world, rig, "Rig", 1.0f);
    auto& anim = rig.addComponent<Animator>();
    // The first state holds the robot; "Forward" unfolds the car into it and hands back to the
    // hold just before the switch hides the object, so that the next switch plays it again.
    anim.addState("Robot", [](GameObject& root, float) { poseMech(root, 1); }, false);
    anim.addState("Forward", [](GameObject& root, float t) { poseMech(root, eased(t / 3.3f), leap(t / 3.3f)); }, false, 3.5f);
    Ref<Animator> self("roboTransformation animator", &anim);
    anim.addEvent("Forward", 3.4f, [self] { self->play("Robot"); });
    rig.setActive(false);
    return rig;
}

GameObject& buildCarTransformation(World& world) {
    GameObject& rig = world.createObject("carTransformation");
    rig.transform().setLocalScale(glm::vec3(kMechScale));
    child(world, rig, "camRef", {0, 0.6f, 0});  // child 0
    buildMechParts(world, rig, "Chase", 0.0f);
    auto& anim = rig.addComponent<Animator>();
    anim.addState("ToCar", [](GameObject& root, float t) { poseMech(root, 1 - eased(t / 4.8f), leap(t / 4.8f)); }, false, 5);
    anim.addState("ToRobot", [](GameObject& root, float t) { poseMech(root, eased(t / 5.8f), leap(t / 5.8f)); }, false, 6);
    anim.addTransition("", "ToRobot", "transformcheck", true);
    anim.addTransition("", "ToCar", "transformcheck", false);
    rig.setActive(false);
    return rig;
}

// --- projectiles and effects ---------------------------------------------------------------------

Material glowing(glm::vec3 color) {
    Material m;
    m.baseColor = glm::vec4(color, 1);
    m.emissive = color * 0.8f;
    m.unlit = true;
    return m;
}

Template sparkTemplate() {
    return [](World& world) -> GameObject& {
        GameObject& spark = world.createObject("Spark");
        spark.addComponent<MeshRenderer>(sparkModel(), glowing({1, 0.75f, 0.3f}));
        auto& fade = spark.addComponent<EffectFade>();
        fade.lifetime = 0.35f;
        fade.velocity = {0, 1.5f, 0};
        fade.spin = 500;
        return spark;
    };
}

Template impactTemplate() {
    return [](World& world) -> GameObject& {
        GameObject& flash = world.createObject("Impact");
        Material m = glowing({1, 0.6f, 0.2f});
        m.transparent = true;
        m.baseColor.a = 0.85f;
        flash.addComponent<MeshRenderer>(impactModel(), m);
        flash.addComponent<EffectFade>().lifetime = 0.5f;
        return flash;
    };
}

Template shotTemplate(bool heavy, Template spark) {
    return [heavy, spark](World& world) -> GameObject& {
        GameObject& shot = world.createObject(heavy ? "HeavyShot" : "LightShot");
        shot.setTag("PlayerBullet");
        shot.setLayer(layers::PlayerProjectile);
        shot.addComponent<MeshRenderer>(heavy ? heavyShotModel() : lightShotModel(),
                                        glowing(heavy ? glm::vec3(0.4f, 0.9f, 1) : glm::vec3(1, 0.85f, 0.3f)));
        auto& body = shot.addComponent<RigidBody>();
        body.setMass(heavy ? 2.0f : 0.3f);
        body.setUseGravity(false);
        body.setContinuousCollision(true);
        shot.addComponent<SphereCollider>(heavy ? 0.2f : 0.12f);
        if (heavy) shot.addComponent<Bullet>();
        else shot.addComponent<LaunchSpeed>();
        shot.addComponent<DestroyBullet>().spark = spark;
        return shot;
    };
}

// --- HUD controls ----------------------------------------------------------------------------------

PressButton& pressButton(World& world, GameObject& parent, const std::string& name, const UiPlace& place,
                         const std::string& caption, glm::vec4 color) {
    Image& face = uiImage(world, parent, name, place, color, UiShape::Circle);
    uiLabel(world, face.gameObject(), name + "Caption", {ui::Center, ui::Center, {0, 0}, place.size}, caption,
            std::min(place.size.y * 0.26f, 40.0f));
    return face.gameObject().addComponent<PressButton>();
}

template <class T>
void bindDown(PressButton& button, T& target, void (T::*handler)()) {
    Ref<T> ref("onDown target", &target);
    button.onDown.subscribe([ref, handler] { (ref.get().*handler)(); });
}

template <class T>
void bindUp(PressButton& button, T& target, void (T::*handler)()) {
    Ref<T> ref("onUp target", &target);
    button.onUp.subscribe([ref, handler] { (ref.get().*handler)(); });
}

// The refresh button lifts whichever of the player's bodies is on show.
void bindToShownBodies(Button& button, const PlayerRig& rig) {
    std::vector<Ref<HurdleDetection>> bodies;
    bodies.emplace_back("OnRefreshBtn target", rig.robot->getComponent<HurdleDetection>());
    for (GameObject* car : rig.cars) bodies.emplace_back("OnRefreshBtn target", car->getComponent<HurdleDetection>());
    button.onClick.subscribe([bodies] {
        for (const auto& body : bodies)
            if (HurdleDetection* h = body.tryGet(); h && h->gameObject().activeInHierarchy()) h->OnRefreshBtn();
    });
}

GameObject& turnStrip(World& world, GameObject& parent) {
    Image& strip = uiImage(world, parent, "horizontalTouch", {ui::Bottom, ui::Bottom, {0, -34}, {480, 120}},
                           glm::vec4(1, 1, 1, 0.16f));
    strip.gameObject().addComponent<TouchAxisStrip>();
    Image& left = uiImage(world, strip.gameObject(), "TurnLeftIcon", {ui::Left, ui::Left, {20, 0}, {80, 80}},
                          glm::vec4(1, 1, 1, 0.6f), UiShape::Icon);
    left.iconId = kIconArrowLeft;
    Image& right = uiImage(world, strip.gameObject(), "TurnRightIcon", {ui::Right, ui::Right, {-20, 0}, {80, 80}},
                           glm::vec4(1, 1, 1, 0.6f), UiShape::Icon);
    right.iconId = kIconArrowRight;
    uiLabel(world, strip.gameObject(), "TurnCaption", {ui::Center, ui::Center, {0, 0}, {400, 60}}, "SLIDE TO TURN", 30,
            glm::vec4(1, 1, 1, 0.6f));
    return strip.gameObject();
}

Minimap& buildMinimap(World& world, GameObject& canvas) {
    GameObject& frame = world.createObject("MinimapFrame", &canvas);
    frame.addComponent<RectTransform>().setRect(ui::TopRight, {1, 0}, {-30, 150}, {280, 280});
    Image& back = frame.addComponent<Image>();
    back.shape = UiShape::Circle;
    back.color = {0.05f, 0.08f, 0.12f, 0.55f};
    GameObject& map = world.createObject("mccScript", &frame);
    map.addComponent<RectTransform>().setStretch(10);
    Minimap& minimap = map.addComponent<Minimap>();
    minimap.range = 150;
    return minimap;
}

}  // namespace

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
    chase.lineOfSightMask = kSightBlockers;
    chase.cameraSwitchView.assign(3, Ref<GameObject>("cameraSwitchView"));
    chase.setEnabled(false);
    // The opening view holds the controls back for the first seconds of the level; later the
    // player steps the follow camera through the anchors beside the form it follows.
    auto& views = camera.addComponent<CameraSwitch>();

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
    Minimap& map = buildMinimap(world, canvas);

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
    for (Button* b : {&toCar, &toRobot, &view}) chaseLevel.followOnly.emplace_back("followOnly", &b->gameObject());
    for (Button* b : {&toCarChase, &toRobotChase}) chaseLevel.chaseOnly.emplace_back("chaseOnly", &b->gameObject());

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
