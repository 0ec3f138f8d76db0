#pragma once
// How the fight feels in the player's hands: a short, light rumble for a hit taken and a longer,
// full one for an enemy killed, so the two can be told apart without looking. Through the
// engine's Haptics: nothing when none is installed or the player turned rumble off.

namespace rm {

class Engine;

/// One kind of rumble: strength 0..1 and length in seconds.
struct RumblePattern {
    float strength;
    double seconds;
};

inline constexpr RumblePattern kHitTakenRumble{0.5f, 0.15};
inline constexpr RumblePattern kEnemyKilledRumble{1.0f, 0.35};
// A phone's vibration has one strength: there the length alone tells the two apart.
static_assert(kEnemyKilledRumble.seconds > kHitTakenRumble.seconds);

/// The player lost health to a hit.
void rumbleHitTaken(Engine& engine);
/// An enemy's death began.
void rumbleEnemyKilled(Engine& engine);

}  // namespace rm
