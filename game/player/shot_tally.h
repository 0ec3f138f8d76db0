#pragma once
// The player's shots of this level: how many were fired (light and heavy) and how many touched an
// enemy. The shots count themselves (TalliedShot); the tally lives with the level's scene.
#include "engine/core/component.h"

namespace rm {

class ShotTally : public Component {
public:
    int fired = 0;   ///< player shots copied since the level started
    int landed = 0;  ///< of them, those that touched an enemy

    /// The world's tally, or nullptr.
    static ShotTally* of(World& world);
};

}  // namespace rm
