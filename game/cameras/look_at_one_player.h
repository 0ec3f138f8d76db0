#pragma once
// Turns its object about the vertical to face the player, picking up whichever body tagged
// "Player" is on show when the one it faced is hidden.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rm {

class LookAtOnePlayer : public Component {
public:
    /// The player object being faced.
    Ref<GameObject> target{"target"};

    void update() override;
};

}  // namespace rm
