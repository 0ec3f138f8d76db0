#pragma once
// A short-lived effect (sparks, impact flashes): it drifts, shrinks to nothing over its lifetime
// in game time and then removes itself.
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace rm {

class EffectFade : public Component {
public:
    float lifetime = 0.4f;          ///< seconds of game time
    glm::vec3 velocity{0};          ///< drift, units per second
    float spin = 0;                 ///< degrees per second about the own y axis

    void start() override;
    void update() override;

private:
    glm::vec3 startScale_{1};
    float age_ = 0;
};

}  // namespace rm
