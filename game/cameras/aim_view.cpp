#include "game/cameras/aim_view.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/math/space.h"
#include "engine/render/camera.h"
#include "game/cameras/smooth_follow.h"

namespace rm {

void AimView::takeDragTurn() {
    GameObject* marker = world().findWithTag("BulletRef");
    Transform* gun = marker ? marker->transform().parent() : nullptr;
    if (!gun) return;
    const glm::quat turn = gun->localRotation();
    // A gun just picked brings its own turn: only what changes from now on turns the view.
    if (gun == gun_) {
        const glm::vec3 aim = glm::inverse(gunTurn_) * turn * kWorldForward;
        const float yaw = glm::degrees(std::atan2(aim.x, aim.z));
        const float pitch = glm::degrees(std::asin(glm::clamp(aim.y, -1.0f, 1.0f)));
        // The chase camera has no yaw offset: there the drag only tilts the view.
        SmoothFollow* follow = gameObject().getComponent<SmoothFollow>();
        if (follow && follow->isActiveAndEnabled()) follow->yRotation += yaw;
        pitch_ = glm::clamp(pitch_ + pitch, lowestPitch, highestPitch);
    }
    gun_ = gun;
    gunTurn_ = turn;
    if (Transform* mount = gun->parent()) mount->setLocalRotation(glm::inverse(turn));
}

float AimView::restingTilt(glm::quat look) const {
    const Camera* lens = gameObject().getComponent<Camera>();
    GameObject* form = world().findWithTag("Player");
    if (!lens || !form) return restingPitch;
    // How far below the look the form's middle (a unit over its foot) lies.
    const glm::vec3 v = glm::inverse(look) * (form->transform().position() + kWorldUp - transform().position());
    if (v.z <= 0) return restingPitch;
    const float below = glm::degrees(std::atan2(-v.y, v.z));
    const float reach = glm::degrees(std::atan(formInPicture * std::tan(glm::radians(lens->fieldOfView * 0.5f))));
    return glm::clamp(reach - below, lowestPitch, restingPitch);
}

void AimView::lateUpdate() {
    takeDragTurn();
    glm::quat look = transform().rotation();
    if (angleBetween(look, tilted_) < 0.01f) look = untilted_;
    untilted_ = look;
    tilted_ = look * angleAxis(-(restingTilt(look) + pitch_), kWorldRight);
    transform().setRotation(tilted_);
}

}  // namespace rm
