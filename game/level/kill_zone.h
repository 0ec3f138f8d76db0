#pragma once
#include "engine/core/component.h"

namespace rm {

/// A trigger volume under the map: the player falling into it has crashed.
class KillZone : public Component {
public:
    void onTriggerEnter(Collider& other) override;
};

}  // namespace rm
