#pragma once
// How the autopilot plays. The expert reads the whole scene, aims at once and taps as fast as the
// buttons allow. A novice has a player's limits: it sees the enemies late (a reaction time of at
// least a quarter of a second), aims a few degrees off, slides a finger along the turn strip no
// harder than a thumb does and taps at a thumb's pace; it prefers what the screen shows to what
// the minimap and the edge markers tell it. Idle touches nothing and only reports the outcome.
#include <cstdint>

namespace rm {

struct AutopilotSkill {
    enum class Kind { Expert, Novice, Idle };
    Kind kind = Kind::Expert;
    uint32_t seed = 1;              ///< a novice's luck: its reaction times and aim errors
    double reactionSeconds = 0.3;   ///< a novice acts on what it saw this long ago (0.25 at the least)
    float aimErrorDegrees = 2.5f;   ///< one sigma of a novice's aim, across and up, drawn at every look
    float fingerTurn = 0.5f;        ///< a novice's strongest slide along the turn strip, 0..1
    double lightTapGap = 0.2;       ///< seconds between two taps of the light fire button at the fastest
    double reactionSpread = 0.15;   ///< a novice's reaction time varies by up to this, look to look

    static AutopilotSkill expert() { return {}; }
    static AutopilotSkill idle() {
        AutopilotSkill s;
        s.kind = Kind::Idle;
        return s;
    }
    static AutopilotSkill novice(uint32_t seed) {
        AutopilotSkill s;
        s.kind = Kind::Novice;
        s.seed = seed;
        s.lightTapGap = 0.28;  // three or four taps a second
        return s;
    }
};

}  // namespace rm
