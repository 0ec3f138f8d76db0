/*
 * Faces the tagged player without tilting, searching again when the current one is gone or hidden.
 */
#include "game/cameras/look_at_one_player.h"

#include "engine/core/world.h"

namespace rm {

namespace {

GameObject& rootOf(GameObject& object) {
    Transform* t = &object.transform();
    while (t->parent()) t = t->parent();
    return t->gameObject();
}

}  // namespace

void LookAtOnePlayer::update() {
    GameObject* faced = target.tryGet();
    // The root's own flag is checked too, so a body hidden through its root is also replaced.
    if (!faced || !faced->activeSelf() || !rootOf(*faced).activeSelf()) target = world().findWithTag("Player");
    GameObject* player = target.tryGet();
    if (!player) return;
    glm::vec3 point = player->transform().position();
    // Level with this object, so the turn adds no pitch.
    point.y = transform().position().y;
    transform().lookAt(point);
}

}  // namespace rm
