#include <algorithm>

#include "engine/anim/clip_player.h"
#include "engine/math/space.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "game/art/mech_rig.h"
#include "game/player/muzzle_aim.h"
#include "game/player/rm_raycast.h"
#include "game/player/robot_stride.h"
#include "game/scenes/player_parts.h"

namespace rm::rig {

GameObject& buildRobot(World& world, const GamePlayHud& hudParts) {
    GameObject& robot = world.createObject("PlayerRobot");
    robot.transform().setLocalScale(glm::vec3(kMechScale));
    // Child 0, the follow camera's focus: over the right shoulder, so that the camera looks past
    // the robot and the middle of the screen (the reticle, the cannon's aim) shows the world ahead.
    child(world, robot, "RobotFocus", {kShoulderFocusSide, 2.9f, 0});
    // Children 1 and 2, the follow camera's other views (the focus' siblings): the side view,
    // which also holds the chase camera's views, and the front view.
    viewAnchors(world, robot, "RobotViews", 0.7f, {0, 2.0f, 0}, kSideViewYaw);
    child(world, robot, "RobotFrontView", {0, 2.2f, 0}, {0, kFrontViewYaw, 0});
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
    child(world, gunArm, "RoboBulletPos", {0, 0.05f, 1.5f}).addComponent<MuzzleAim>();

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

}  // namespace rm::rig
