/*
 * Both contact callbacks end in note(), which overwrites one stored point and its real-clock time,
 * so a reader gets the latest touch and no history.
 */
#include "game/level/hit_direction.h"

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"

namespace rm {

void HitDirection::note(glm::vec3 point) {
    point_ = point;
    time_ = engine().time().realtime;
}

void HitDirection::onCollisionEnter(const Collision& collision) {
    if (&collision.gameObject == &gameObject()) return;
    note(collision.gameObject.transform().position());
}

void HitDirection::onTriggerEnter(Collider& other) { note(other.transform().position()); }

}  // namespace rm
