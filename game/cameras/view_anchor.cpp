/*
 * Turns the offset by the body's rotation before adding it, so the anchor swings round with the
 * body instead of keeping a world direction.
 */
#include "game/cameras/view_anchor.h"

#include "engine/core/game_object.h"
#include "engine/math/space.h"

namespace rm {

void ViewAnchor::update() {
    GameObject* followed = body.tryGet();
    if (!followed) return;
    const Transform& t = followed->transform();
    transform().setPosition(t.position() + t.rotation() * offset);
    transform().setRotation(t.rotation() * yawRotation(yaw));
}

}  // namespace rm
