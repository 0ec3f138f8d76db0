#pragma once
// Carries a hidden transformation object along with the player's form on show, so that a switch
// that shows it without placing it (robot to car) shows it where the player stands.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rm {

class RigCarrier : public Component {
public:
    Ref<GameObject> rig{"rig"};           ///< the transformation object
    std::vector<Ref<GameObject>> forms;   ///< the robot and the cars; the first shown one leads

    void lateUpdate() override;
};

}  // namespace rm
