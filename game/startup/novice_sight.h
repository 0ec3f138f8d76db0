#pragma once
// What a novice autopilot knows of an enemy: the aim point the expert would take, seen late and
// a little off. Each frame the truth goes in; what comes out is the truth of a reaction time ago,
// moved by an aim error that is drawn afresh at every look (a look lasts one reaction time).
#include <deque>
#include <glm/glm.hpp>
#include <random>

#include "game/startup/autopilot_skill.h"

namespace rm {

class GameObject;

class NoviceSight {
public:
    struct Seen {
        GameObject* enemy = nullptr;  ///< compared only, never followed: the enemy may be gone
        glm::vec3 point{0};
        float band = 0.5f;
    };

    explicit NoviceSight(const AutopilotSkill& skill);

    /// Records `truth` (from `from`, the player's position) at game time `clock` and returns what
    /// the novice acts on now: nothing until the first reaction time has passed.
    Seen see(double clock, glm::vec3 from, const Seen& truth);
    /// Forgets everything (a new level).
    void reset();

private:
    void newLook(double clock);

    AutopilotSkill skill_;
    std::mt19937 random_;
    struct Sample {
        double clock;
        Seen seen;
    };
    std::deque<Sample> past_;
    double lookEnds_ = -1;
    double delay_ = 0.3;
    glm::vec2 error_{0};  ///< degrees across and up
};

}  // namespace rm
