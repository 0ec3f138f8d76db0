#include <cmath>

#include "engine/anim/animator.h"
#include "game/art/mech_rig.h"
#include "game/scenes/player_parts.h"

namespace rm::rig {

namespace {

float eased(float t) {
    t = glm::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// The robot-to-car switch's length and the robot pose held at its start, seconds.
constexpr float kFoldTime = 2.5f, kFoldHold = 0.2f;

// The mech leaps clear of the car it unfolds from (which stays shown meanwhile) and lands.
float leap(float t) { return 1.6f * std::sin(3.14159265f * glm::clamp(t, 0.0f, 1.0f)); }

}  // namespace

GameObject& buildRoboTransformation(World& world) {
    GameObject& rig = world.createObject("roboTransformation");
    rig.transform().setLocalScale(glm::vec3(kMechScale));
    child(world, rig, "RigFocus", {0, 2.4f, 0});  // child 0, high enough to see over the car
    // Children 1 and 2: the follow camera's side and front views while the switch plays.
    child(world, rig, "RigSideView", {0, 2.0f, 0}, {0, kSideViewYaw, 0});
    child(world, rig, "RigFrontView", {0, 2.2f, 0}, {0, kFrontViewYaw, 0});
    buildMechParts(world, rig, "Rig", 1.0f);
    auto& anim = rig.addComponent<Animator>();
    // The first state holds the robot; "Forward" unfolds the car into it and hands back to the
    // hold just before the switch hides the object, so that the next switch plays it again.
    anim.addState("Robot", [](GameObject& root, float) { poseMech(root, 1); }, false);
    anim.addState("Forward", [](GameObject& root, float t) { poseMech(root, eased(t / 3.3f), leap(t / 3.3f)); }, false, 3.5f);
    Ref<Animator> self("roboTransformation animator", &anim);
    anim.addEvent("Forward", 3.4f, [self] { self->play("Robot"); });
    // "Backward" folds the robot into the car over the 2.5 s of the robot-to-car switch: shown
    // from the hold (the switch leaves "transformcheck" false), it plays from its start. A short
    // hold of the robot pose opens it, which also covers the moment between "Forward" handing
    // back to the hold and the switch hiding the object.
    anim.addState("Backward", [](GameObject& root, float t) {
        const float fold = (t - kFoldHold) / (kFoldTime - kFoldHold - 0.1f);
        poseMech(root, 1 - eased(fold), 0.5f * leap(fold));
    }, false, kFoldTime);
    anim.addTransition("Robot", "Backward", "transformcheck", false);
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

}  // namespace rm::rig
