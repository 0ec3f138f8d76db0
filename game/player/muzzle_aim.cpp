#include "game/player/muzzle_aim.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/math/interpolation.h"
#include "engine/math/space.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/image.h"
#include "game/enemies/health_bar_view.h"

namespace rm {

namespace {

// Degrees above the horizontal.
float pitchOf(glm::vec3 v) { return glm::degrees(std::atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z))); }

// Where a shot should meet an enemy: the middle of its first solid shape.
glm::vec3 bodyCentre(const GameObject& enemy) {
    for (Collider* c : enemy.getComponents<Collider>())
        if (!c->isTrigger()) return enemy.transform().position() + enemy.transform().rotation() * c->center();
    return enemy.transform().position();
}

}  // namespace

GameObject* MuzzleAim::pickTarget(World& world, glm::vec3 from, glm::vec3 direction, float acrossDegrees,
                                  float upDegrees, float range, glm::vec3& aimPoint) {
    GameObject* best = nullptr;
    float bestDistance = range;
    const float aimYaw = yawOf(lookRotation(direction));
    const float aimPitch = pitchOf(direction);
    // Every enemy carries a health bar; an empty one is a dying enemy.
    for (HealthBarView* bar : world.findObjectsOfType<HealthBarView>()) {
        const Image* health = bar->gameObject().getComponent<Image>();
        Transform* owner = bar->transform().parent();
        if (!health || health->fillAmount() <= 0 || !owner) continue;
        GameObject& enemy = owner->gameObject();
        const glm::vec3 centre = bodyCentre(enemy);
        const glm::vec3 to = centre - from;
        const float distance = glm::length(to);
        if (distance < 1e-3f || distance > bestDistance) continue;
        if (std::abs(deltaAngle(aimYaw, yawOf(lookRotation(to)))) > acrossDegrees) continue;
        if (std::abs(pitchOf(to) - aimPitch) > upDegrees) continue;
        best = &enemy;
        bestDistance = distance;
        aimPoint = centre;
    }
    return best;
}

void MuzzleAim::update() {
    // The aim line: the form's heading, turned as far as "DRAG TO AIM" has turned the gun HUD's
    // gun (the parent of the active aim marker) from its resting pose.
    const Transform* form = &transform();
    for (const Transform* t = &transform(); t; t = t->parent())
        if (t->gameObject().getComponent<RigidBody>()) {
            form = t;
            break;
        }
    glm::quat aim = form->rotation();
    if (GameObject* marker = world().findWithTag("BulletRef"))
        if (const Transform* gun = marker->transform().parent()) aim = aim * gun->localRotation();
    glm::vec3 direction = aim * glm::vec3(0, 0, 1);

    const glm::vec3 from = transform().position();
    glm::vec3 aimPoint{0};
    GameObject* enemy = pickTarget(world(), from, direction, assistCone, assistConeUp, assistRange, aimPoint);
    assisted_ = enemy;
    if (enemy) direction = glm::normalize(aimPoint - from);
    transform().setRotation(lookRotation(direction));
}

}  // namespace rm
