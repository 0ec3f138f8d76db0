#pragma once
// Gives a fresh projectile a speed of its own along its forward axis when it first runs, on top
// of whatever push launched it (the light gun's one-step push alone leaves at only 20 units a
// second, slower than the car that fires it).
#include "engine/core/component.h"

namespace rm {

class LaunchSpeed : public Component {
public:
    float speed = 40;  ///< units per second added along the forward axis

    void start() override;
};

}  // namespace rm
