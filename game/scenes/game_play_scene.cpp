#include "game/scenes/game_play_scene.h"


#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/audio/synth.h"
#include "engine/kit/touch_drag_area.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/rect_transform.h"
#include "game/art/gun_models.h"
#include "game/cameras/look_at_camera.h"
#include "game/cameras/look_at_player.h"
#include "engine/math/space.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "game/level/game_play_controller.h"
#include "game/level/game_play_ui_controller.h"
#include "game/level/game_play_ui_controller2.h"
#include "game/level/kill_zone.h"
#include "game/level/level_catalog.h"
#include "game/level/progress_keys.h"
#include "game/level/time_controller.h"
#include "game/scenes/aim_hud.h"
#include "game/scenes/enemy_placement.h"
#include "game/scenes/first_play_guide_panel.h"
#include "game/scenes/game_play_hud.h"
#include "game/scenes/level_content.h"
#include "game/scenes/player_rig.h"
#include "game/scenes/ui_builder.h"
#include "game/settings/hud_control_settings.h"

namespace rm {

namespace {

Material gunMetal() {
    Material m;
    m.baseColor = {1, 1, 1, 1};
    return m;
}

// A drag pad in a control group of the gun HUD.
TouchDragArea& aimPad(World& world, GameObject& group, const std::string& name, const std::string& caption) {
    Image& pad = uiImage(world, group, name, {ui::Center, ui::Center, {0, -215}, {560, 210}}, {1, 1, 1, 0.025f});
    uiLabel(world, pad.gameObject(), name + "Caption", {ui::Bottom, ui::Bottom, {0, -16}, {520, 50}}, caption, 26,
            {1, 1, 1, 0.3f});
    return pad.gameObject().addComponent<TouchDragArea>();
}

// The gun-selection HUD sits beside the gameplay HUD, sharing its panel group and its pause and
// resume buttons so both HUDs pause and resume together. Its controls hang under the gameplay
// HUD's common controls, so whatever hides the level's controls (the opening view, a result
// panel, the pause panel) hides them too.
void buildGunHud(World& world, const PlayerRig& rig) {
    GameObject& hudObject = world.createObject("GamePlayUIController2");
    auto& guns = hudObject.addComponent<GamePlayUIController2>();
    hudObject.addComponent<AudioSource>();
    guns.btnPress = synthClick();
    guns.allPanels = world.findIncludingInactive("allPanels");
    guns.cashText = world.findIncludingInactive("cashText")->getComponent<TextLabel>();

    GameObject& canvas = uiStretch(world, *world.findIncludingInactive("gameControls"), "GunHudCanvas");
    // Names with a 2 are the gun HUD's own groups; the main HUD's groups carry the plain names.
    GameObject& common = uiStretch(world, canvas, "gameControls2");
    GameObject& carGroup = uiStretch(world, canvas, "CarControls2");
    GameObject& roboGroup = uiStretch(world, canvas, "roboControls2");
    for (GameObject* group : {&common, &carGroup, &roboGroup}) group->setActive(false);
    guns.gameControls = &common;
    guns.CarControls = &carGroup;
    guns.roboControls = &roboGroup;
    guns.touchField = &aimPad(world, carGroup, "touchField", "DRAG TO AIM");
    guns.touchFieldRobo = &aimPad(world, roboGroup, "touchFieldRobo", "DRAG TO AIM");
    // GUN steps through the four guns; the new pair shows at once on the car and the robot.
    bindClick(uiButton(world, common, "OnBtnNextGun", {ui::TopLeft, ui::TopLeft, {30, 240}, {220, 120}}, "GUN",
                       {0.2f, 0.2f, 0.25f, 0.85f}, 0, 36),
              guns, &GamePlayUIController2::OnBtnNextGun);
    bindClick(uiButton(world, common, "OnButtonMainMenu6", {ui::TopLeft, ui::TopLeft, {30, 376}, {220, 120}}, "MISSIONS",
                       {0.2f, 0.2f, 0.25f, 0.85f}, 0, 36),
              guns, &GamePlayUIController2::OnButtonMainMenu);
    bindClick(*world.findIncludingInactive("OnButtonPause")->getComponent<Button>(), guns,
              &GamePlayUIController2::OnButtonPause);
    bindClick(*world.findIncludingInactive("OnButtonResumeLevel")->getComponent<Button>(), guns,
              &GamePlayUIController2::OnButtonResumeLevel);

    // The car's guns: an unseen mount at the foot of the view that carries the aim marker far down
    // the barrel (a gun drawn there floats in the air before the car, in either form).
    GameObject& turret = world.createObject("CarGunMount", rig.camera);
    turret.transform().setLocalPosition({0.75f, -0.6f, 2.6f});
    turret.transform().setLocalScale(glm::vec3(0.45f));
    // The robot's guns ride on its shoulder and track the turret's aim marker.
    GameObject& roboAim = world.createObject("RoboAim", rig.robot);
    roboAim.transform().setLocalPosition({0.55f, 2.5f, 0});
    guns.RoboAim = &roboAim;
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        GameObject& gun = world.createObject("GunList" + n, &turret);
        GameObject& marker = world.createObject("BulletRef" + n, &gun);
        marker.setTag("BulletRef");
        // Unseen: the HUD's reticle shows the aim. The robot's guns look at it.
        marker.transform().setLocalPosition({0, 0, 30});
        marker.addComponent<LookAtCamera>();
        guns.GunList[static_cast<size_t>(i)] = &gun;

        GameObject& roboGun = world.createObject("RoboGunList" + n, &roboAim);
        roboGun.transform().setLocalScale(glm::vec3(0.6f));
        roboGun.addComponent<MeshRenderer>(gunModel(i), gunMetal());
        roboGun.addComponent<LookAtPlayer>();
        guns.RoboGunList[static_cast<size_t>(i)] = &roboGun;
    }

    // The police escort's radio, heard while the controls are up.
    GameObject& police = world.createObject("policeCar", rig.camera);
    auto& radio = police.addComponent<AudioSource>();
    radio.clip = synthEngineHum();
    radio.loop = true;
    radio.volume = 0.08f;
    radio.playOnAwake = true;
    guns.policeCar = &police;
}

// Who meets whom in a fight. Enemies are kinematic: against the ground, the scenery (lamps are
// kinematic too) and each other no contact can come of it, so those pairs are never made. They
// still meet the player, both sides' shots and the water (a shark's trigger logs what it meets).
// An enemy's shots hurt only the player: two eagles side by side must not shoot each other's
// shots down, nor their own bodies. A killed enemy's body falls onto the ground and the scenery
// and meets nothing else. The water's volumes are felt by the bodies that swim or drown only.
void setCombatCollisions() {
    const int layersOfScene[] = {layers::Default,          layers::Ground,          layers::Player, layers::Enemy,
                                 layers::PlayerProjectile, layers::EnemyProjectile, layers::Fallen, layers::Water};
    for (int other : layersOfScene) {
        Layers::setCollision(layers::Fallen, other, other == layers::Ground || other == layers::Default);
        Layers::setCollision(layers::Water, other, other == layers::Player || other == layers::Enemy);
    }
    Layers::setCollision(layers::Enemy, layers::Ground, false);
    Layers::setCollision(layers::Enemy, layers::Default, false);
    Layers::setCollision(layers::Enemy, layers::Enemy, false);
    Layers::setCollision(layers::EnemyProjectile, layers::EnemyProjectile, false);
    Layers::setCollision(layers::EnemyProjectile, layers::Enemy, false);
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

    PlayerRig rig = buildPlayerRig(world, hudParts, level, hud);
    buildGunHud(world, rig);
    // After the camera: its markers lay out what the camera's aim and lock-on found this frame.
    buildAimHud(world, *hudParts.canvas, *hudParts.gameControls);
    // The player's control settings over both HUDs' control groups, and the first-play guide.
    auto& controlSettings = hudParts.canvas->addComponent<HudControlSettings>();
    for (const char* group : {"gameControls", "roboControls", "CarControls"})
        controlSettings.layoutGroups.emplace_back("layoutGroups", world.findIncludingInactive(group));
    for (const char* group : {"gameControls", "roboControls", "CarControls", "gameControls2", "CarControls2", "roboControls2"})
        controlSettings.fadeGroups.emplace_back("fadeGroups", world.findIncludingInactive(group));
    for (const char* group : {"HudSafeArea", "gameControls2"})
        controlSettings.fixedGroups.emplace_back("fixedGroups", world.findIncludingInactive(group));
    controlSettings.allPanels = world.findIncludingInactive("allPanels");
    buildFirstPlayGuide(world, controlSettings.allPanels.tryGet());

    // Only the level about to be played is built. Every other level keeps an empty, inactive
    // group and a start point at the origin, so the level controller still finds level n at
    // child n - 1. An unset level number (which the controller turns into 1, then reloads) builds
    // the first level.
    const int stored = getKey(engine, keys::LevelNo);
    const int played = stored == 0 ? 1 : stored;
    GameObject& content = world.createObject("levelObjects");
    GameObject& starts = world.createObject("positions");
    level.levelObjects = &content;
    const LevelLayout* playedLayout = nullptr;
    for (int n = 1; n <= 10; ++n) {
        GameObject& start = world.createObject("StartPoint" + std::to_string(n), &starts);
        level.positions.emplace_back("positions", &start);
        if (n == played) {
            // A bad file was reported when the catalog read it; its level stays an empty group.
            playedLayout = LevelCatalog::shipped().layout(n);
            if (playedLayout) {
                buildLevelContent(world, content, *playedLayout, n);
                start.transform().setPosition(playedLayout->startPosition);
                start.transform().setRotation(yawRotation(playedLayout->startYaw));
                continue;
            }
        }
        world.createObject("Level" + std::to_string(n), &content).setActive(false);
    }

    GameObject& killZone = world.createObject("KillZone");
    killZone.transform().setPosition({0, -30, 0});
    killZone.addComponent<BoxCollider>(glm::vec3(4000, 20, 4000)).setTrigger(true);
    killZone.addComponent<KillZone>();

    setCombatCollisions();
    if (playedLayout) placeLevelEnemies(world, *playedLayout, played);
}

}  // namespace rm
