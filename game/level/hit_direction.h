#pragma once
// Remembers where the player's body was last touched by something else (an enemy, a shot, a
// wall), so that the damage flash can show the side a hit came from. Sits on each player form.
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace rm {

class HitDirection : public Component {
public:
    void onCollisionEnter(const Collision& collision) override;
    void onTriggerEnter(Collider& other) override;

    /// World position of the latest toucher, when it touched.
    glm::vec3 lastPoint() const { return point_; }
    /// Real clock of that touch, seconds; below 0 before any.
    double lastTime() const { return time_; }

private:
    void note(glm::vec3 point);
    glm::vec3 point_{0};
    double time_ = -1;
};

}  // namespace rm
