#pragma once
// What an enemy's shot does once it is in the air: it lasts a few seconds and ends at the first
// thing it touches. The damage is the player's own contact rule, not dealt here.
#include "engine/core/component.h"

namespace rm {

class EnemyProjectile : public Component {
public:
    float lifetime = 3;  ///< seconds of game time before it is removed untouched

    /// Schedules the removal after `lifetime`.
    void start() override;
    /// Removes the shot at the end of the frame of its first contact.
    void onCollisionEnter(const Collision& collision) override;
};

}  // namespace rm
