/*
 * Aims its object at a tagged point looked up anew on each update, keeping the last rotation when
 * none is found.
 */
#include "game/cameras/look_at_player.h"

#include "engine/core/world.h"

namespace rm {

void LookAtPlayer::update() {
    target = world().findWithTag("BulletRef");
    if (GameObject* aim = target.tryGet()) transform().lookAt(aim->transform().position());
}

}  // namespace rm
