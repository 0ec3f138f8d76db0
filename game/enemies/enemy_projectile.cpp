/*
 * Books the delayed removal at start and requests an immediate one on contact, so whichever comes
 * first ends the shot.
 */
#include "game/enemies/enemy_projectile.h"

#include "engine/core/world.h"

namespace rm {

void EnemyProjectile::start() { world().destroy(gameObject(), lifetime); }

void EnemyProjectile::onCollisionEnter(const Collision&) { world().destroy(gameObject()); }

}  // namespace rm
