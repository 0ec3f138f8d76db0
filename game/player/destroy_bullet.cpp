/*
 * Schedules a timed removal at the start, which a contact brings forward.
 */
#include "game/player/destroy_bullet.h"

#include "engine/physics/collision.h"

namespace rm {

void DestroyBullet::start() { world().destroy(gameObject(), 3.0); }

void DestroyBullet::onCollisionEnter(const Collision& collision) {
    // Removal waits for the end of the frame, so the sparks can still be made below.
    world().destroy(gameObject());
    if (&collision.gameObject == &gameObject() || collision.contacts.empty()) return;
    for (const ContactPoint& contact : collision.contacts)
        world().instantiate(spark, contact.point, glm::quat(1, 0, 0, 0));
}

}  // namespace rm
