#pragma once
// A projectile's own drift: 0.8 units a second along its forward axis in game time, gone two
// seconds of real time after it first ran, paused or not.
#include "engine/core/component.h"

namespace rm {

class Bullet : public Component {
public:
    double startTime = 0;  ///< real time since the app started, when first run

    void start() override;
    void update() override;
};

}  // namespace rm
