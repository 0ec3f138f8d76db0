#pragma once
// A projectile's end: removed three seconds of game time after it first ran, or at the end of the
// frame of its first contact, leaving a spark at every contact point.
#include "engine/core/component.h"
#include "engine/core/world.h"

namespace rm {

class DestroyBullet : public Component {
public:
    Template spark;  ///< copied at each contact point

    void start() override;
    void onCollisionEnter(const Collision& collision) override;
};

}  // namespace rm
