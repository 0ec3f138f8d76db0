/*
 * Stages the mission briefing: a small 3D set with a camera that changes its angle, and a canvas
 * with the mission card on top. The set runs on its own through SmoothFollow and CameraTarget,
 * while AnimSceneController receives the card, text, sounds and the two covering panels. The scene
 * starts behind an opaque black panel with an empty mission text.
 */
#include "game/scenes/objective_scene.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/core/engine.h"
#include "engine/math/space.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "game/art/prop_models.h"
#include "game/cameras/camera_target.h"
#include "game/cameras/smooth_follow.h"
#include "game/frontend/anim_scene_controller.h"
#include "game/scenes/ui_builder.h"

namespace rm {

void buildObjectiveScene(Engine& engine) {
    World& world = engine.world();

    // A little set behind the briefing card: the robot on a pad under the sky.
    GameObject& camera = world.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.transform().setPosition({0, 2.5f, -7});
    camera.transform().setRotation(eulerToQuat({10, 0, 0}));
    camera.addComponent<Camera>();
    GameObject& pad = world.createObject("Pad");
    Material padLook;
    padLook.baseColor = {0.3f, 0.32f, 0.38f, 1};
    pad.addComponent<MeshRenderer>(makeCylinder(4, 0.3f, 32), padLook);
    GameObject& robot = world.createObject("Robot");
    // The height is half the pad's 0.3 thickness, which puts the robot on its upper face. A yaw of
    // 180 would look straight back along -z; the extra 20 turns it towards the camera, which
    // starts to its left.
    robot.transform().setPosition({2.2f, 0.15f, 0});
    robot.transform().setRotation(yawRotation(200));
    robot.addComponent<MeshRenderer>(simpleRobotModel(), Material{});

    // Behind the card the camera cuts between two angles on the robot, every few seconds.
    auto& follow = camera.addComponent<SmoothFollow>();
    follow.distance = 7;
    follow.height = 2.3f;
    // Both shots are empty objects to the left of the robot at x = 2.2, so it appears in the right
    // of the picture, clear of the card. The second is turned by -30 degrees to give another
    // angle.
    GameObject& shotWide = world.createObject("BriefingShot1");
    shotWide.transform().setPosition({0.2f, 0.9f, 0});
    GameObject& shotClose = world.createObject("BriefingShot2");
    shotClose.transform().setPosition({0.9f, 1.1f, 0});
    shotClose.transform().setRotation(yawRotation(-30));
    // The first entry in the list is also the starting target, so the camera has something to
    // follow before the first cut.
    follow.target = &shotWide;
    auto& cuts = camera.addComponent<CameraTarget>();
    cuts.targets.emplace_back("targets", &shotWide);
    cuts.targets.emplace_back("targets", &shotClose);

    GameObject& canvas = uiCanvas(world, "BriefingCanvas");
    GameObject& controllerObject = world.createObject("AnimSceneController");
    auto& briefing = controllerObject.addComponent<AnimSceneController>();
    controllerObject.addComponent<AudioSource>();

    GameObject& safe = uiSafeArea(world, canvas, "BriefingSafeArea");
    Image& card = uiImage(world, safe, "missionPanel", {ui::Left, ui::Left, {90, 0}, {900, 620}},
                          {0.06f, 0.08f, 0.14f, 0.9f});
    uiLabel(world, card.gameObject(), "MissionTitle", {ui::Top, ui::Top, {0, 30}, {820, 90}}, "MISSION", 64,
            {0.95f, 0.75f, 0.2f, 1});
    // The box ends 15 units below the title and 25 above the OK button, so a change to its height
    // must keep clear of both.
    TextLabel& text = uiLabel(world, card.gameObject(), "missionText", {ui::Center, ui::Center, {0, -25}, {800, 300}},
                              "", 46, glm::vec4(1), TextAlign::Left);
    // Wrapped text grows downwards from a fixed first line; centred vertically, it would shift
    // with each new line.
    text.wrap = true;
    text.verticalAlignment = TextVerticalAlign::Top;
    Button& ok = uiButton(world, card.gameObject(), "OnButtonOK", {ui::Bottom, ui::Bottom, {0, -40}, {360, 120}}, "OK",
                          {0.2f, 0.68f, 0.32f, 1});
    bindClick(ok, briefing, &AnimSceneController::OnButtonOK);

    GameObject& loading = uiModal(world, canvas, "loadingPanel", {0.03f, 0.04f, 0.07f, 1});
    uiLabel(world, loading, "LoadingText", {ui::Center, ui::Center, {0, 0}, {800, 120}}, "LOADING...", 72);
    loading.setActive(false);

    // Created last, so it lies over the card and the loading panel. It begins active and fully
    // black, and hides everything until it is faded or switched off.
    GameObject& fade = uiStretch(world, canvas, "fadePanel");
    fade.addComponent<Image>().color = {0, 0, 0, 1};

    briefing.missionPanel = &card.gameObject();
    briefing.fadePanel = &fade;
    briefing.loadingPanel = &loading;
    briefing.missionText = &text;
    briefing.clip = synthTypingTick();
    briefing.btnPress = synthClick();
}

}  // namespace rm
