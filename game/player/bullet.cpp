/*
 * Moves the bullet by game time but ends it by the real clock, so a paused bullet stands still and
 * yet expires.
 */
#include "game/player/bullet.h"

#include "engine/core/engine.h"

namespace rm {

void Bullet::start() { startTime = engine().time().realtime; }

void Bullet::update() {
    const Time& time = engine().time();
    if (time.realtime - startTime >= 2.0) {
        world().destroy(gameObject());
        return;
    }
    transform().translate({0.0f, 0.0f, 0.8f * time.deltaTime}, Space::Self);
}

}  // namespace rm
