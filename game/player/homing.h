#pragma once
// Bends a light shot onto the enemy the lock-on held when the shot was fired: each physics step
// its velocity turns towards the enemy's body by at most `turnRate` degrees a second, keeping its
// speed. The help is bounded: a shot whose enemy lies more than `giveUpAngle` off its flight
// (passed by, or far off to begin with) flies straight on, and a shot fired with no lock never bends.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rm {

class Homing : public Component {
public:
    float turnRate = 180;    ///< degrees a second the flight may turn
    float giveUpAngle = 60;  ///< degrees off the flight beyond which the shot stops turning

    void start() override;
    void fixedUpdate() override;

    /// The enemy this shot bends onto, or nullptr.
    GameObject* target() const { return target_.tryGet(); }

private:
    Ref<GameObject> target_{"target"};
};

}  // namespace rm
