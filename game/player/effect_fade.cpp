/*
 * Derives the size from the starting scale and the age, so rounding does not build up.
 */
#include "game/player/effect_fade.h"

#include "engine/core/engine.h"

namespace rm {

void EffectFade::start() { startScale_ = transform().localScale(); }

void EffectFade::update() {
    const float dt = engine().time().deltaTime;
    age_ += dt;
    // Leaving here keeps the factor below positive: at age 0.1 of 0.4 it is 0.75.
    if (age_ >= lifetime) {
        world().destroy(gameObject());
        return;
    }
    transform().setPosition(transform().position() + velocity * dt);
    transform().rotateAxis({0, 1, 0}, spin * dt, Space::Self);
    transform().setLocalScale(startScale_ * (1.0f - age_ / lifetime));
}

}  // namespace rm
