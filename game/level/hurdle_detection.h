#pragma once
#include "engine/core/component.h"

namespace rm {

/// The player's body's sense of harm. Owns the player's health shared by every player body.
class HurdleDetection : public Component {
public:
    /// The player's health, 100 full; the level fails at 0 or below.
    static int health;
};

}  // namespace rm
