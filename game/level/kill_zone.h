#pragma once
#include "engine/core/component.h"

namespace rm {

/// A trigger volume under the map: the player falling into it, or found anywhere below it (a
/// fall too fast for the trigger, a body put there), has crashed.
class KillZone : public Component {
public:
    void onTriggerEnter(Collider& other) override;
    void fixedUpdate() override;

private:
    void crash();
};

}  // namespace rm
