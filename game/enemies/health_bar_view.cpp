/*
 * Decides in each late step whether the bar's children are drawn and how large they are, from the
 * main camera, the parent enemy and the player. Without a main camera everything stays as it was.
 */
#include "game/enemies/health_bar_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"

namespace rm {

void HealthBarView::show(bool on) {
    // Only the children are switched, so this object can still bring them back.
    if (on == shown_) return;
    shown_ = on;
    for (Transform* part : transform().children()) part->gameObject().setActive(on);
}

void HealthBarView::lateUpdate() {
    Camera* camera = Camera::main(world());
    if (!camera) return;
    const glm::vec3 eye = camera->transform().position();
    const Transform* enemy = transform().parent();
    const GameObject* player = world().findWithTag("Player");
    const glm::vec3 enemyAt = enemy ? enemy->position() : transform().position();
    const Image* health = gameObject().getComponent<Image>();
    const bool alive = !health || health->fillAmount() > 0;
    show(alive && (!player || glm::distance(eye, enemyAt) >= glm::distance(eye, player->transform().position())));

    // The share of the screen a bar of height h at depth d takes is h / (2 d tan(fov / 2)).
    const float distance =
        std::max(camera->nearClip, glm::dot(transform().position() - eye, camera->transform().forward()));
    // At distance 5, a 60 degree view and the default sizes this gives about 0.63; at 10 it gives
    // about 1.26, which the cap below cuts to 1 for an unscaled parent.
    const float fits = maxScreenShare * 2 * distance * std::tan(glm::radians(camera->fieldOfView) * 0.5f) / barHeight;
    const glm::vec3 parentScale = enemy ? enemy->lossyScale() : glm::vec3(1);
    // Dividing by the parent's scale cancels what the bar inherits; the floor avoids a division by
    // zero.
    transform().setLocalScale(glm::vec3(std::min(1.0f, fits / std::max(parentScale.y, 1e-4f))));
}

}  // namespace rm
