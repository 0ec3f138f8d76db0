#include "game/art/mech_rig.h"

#include <string>

#include "engine/core/world.h"
#include "engine/math/space.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "game/art/player_models.h"

namespace rm {

namespace {

struct Joint {
    const char* name;
    glm::vec3 carPosition, robotPosition;
    glm::vec3 carEuler, robotEuler;
    float from, to;  ///< the stretch of the fold in which this part moves
};

// Car: thighs lie forward as the hood, the chest is the cabin, the arms lie back upside down as the
// trunk, the cannon barrel for an exhaust. Robot: legs hang from the hips, arms reach forward.
const Joint kJoints[] = {
    {mech::Torso, {0, 0.3f, -0.1f}, {0, 1.05f, 0}, {0, 0, 0}, {0, 0, 0}, 0.0f, 0.45f},
    {mech::Head, {0, 0.55f, -0.1f}, {0, 2.0f, 0}, {0, 0, 0}, {0, 0, 0}, 0.75f, 1.0f},
    {mech::LegL, {-0.32f, 0.45f, 0.3f}, {-0.32f, 1.05f, 0}, {-90, 0, 0}, {0, 0, 0}, 0.05f, 0.55f},
    {mech::LegR, {0.32f, 0.45f, 0.3f}, {0.32f, 1.05f, 0}, {-90, 0, 0}, {0, 0, 0}, 0.05f, 0.55f},
    {mech::ArmL, {-0.38f, 0.26f, -0.45f}, {-0.85f, 1.85f, 0.05f}, {-180, 0, 0}, {0, 0, 0}, 0.35f, 0.85f},
    {mech::ArmR, {0.38f, 0.26f, -0.45f}, {0.85f, 1.85f, 0.05f}, {-180, 0, 0}, {0, 0, 0}, 0.35f, 0.85f},
};

float stage(float fold, float from, float to) {
    float t = glm::clamp((fold - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

void addWheel(World& world, GameObject& part, const std::string& name, glm::vec3 position) {
    GameObject& wheel = world.createObject(name, &part);
    wheel.transform().setLocalPosition(position);
    wheel.addComponent<MeshRenderer>(wheelModel(0.36f, 0.26f), Material{});
}

}  // namespace

GameObject* mechPart(GameObject& root, const char* prefix) {
    for (Transform* child : root.transform().children())
        if (startsWith(child->gameObject().name(), prefix)) return &child->gameObject();
    return nullptr;
}

void buildMechParts(World& world, GameObject& root, const char* suffix, float fold) {
    const std::string s = suffix;
    auto part = [&](const char* name, std::shared_ptr<Mesh> mesh) -> GameObject& {
        GameObject& o = world.createObject(name + s, &root);
        o.addComponent<MeshRenderer>(std::move(mesh), Material{});
        return o;
    };
    part(mech::Torso, mechTorsoModel());
    part(mech::Head, mechHeadModel());
    // Front wheels on the outer shins (wheels of the car's front axle when folded).
    addWheel(world, part(mech::LegL, mechLegModel()), "KneeWheelL" + s, {-0.33f, -0.58f, -0.07f});
    addWheel(world, part(mech::LegR, mechLegModel()), "KneeWheelR" + s, {0.33f, -0.58f, -0.07f});
    // Rear wheels on the outer forearms; folded back they sit on the rear axle.
    addWheel(world, part(mech::ArmL, mechArmModel(true)), "ArmWheelL" + s, {-0.3f, -0.12f, 0.75f});
    addWheel(world, part(mech::ArmR, mechArmModel(false)), "ArmWheelR" + s, {0.3f, -0.12f, 0.75f});
    poseMech(root, fold);
}

void poseMech(GameObject& root, float fold, float lift) {
    fold = glm::clamp(fold, 0.0f, 1.0f);
    for (const Joint& j : kJoints) {
        GameObject* part = mechPart(root, j.name);
        if (!part) continue;
        float t = stage(fold, j.from, j.to);
        part->transform().setLocalPosition(glm::mix(j.carPosition, j.robotPosition, t) + glm::vec3(0, lift, 0));
        part->transform().setLocalRotation(slerp(eulerToQuat(j.carEuler), eulerToQuat(j.robotEuler), t));
    }
}

}  // namespace rm
