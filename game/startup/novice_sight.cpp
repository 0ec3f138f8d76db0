/*
 * Turns each frame's true aim point into a late and slightly wrong one. Truths queue up in clock
 * order; a look fixes one delay and one error until it ends, and the answer is the stored truth
 * that is old enough for that delay, shifted by that error.
 */
#include "game/startup/novice_sight.h"

#include <algorithm>
#include <cmath>

namespace rm {

namespace {
constexpr double kFastestReaction = 0.25;
}

NoviceSight::NoviceSight(const AutopilotSkill& skill) : skill_(skill), random_(skill.seed) {}

void NoviceSight::reset() {
    past_.clear();
    lookEnds_ = -1;
    // Reseeding makes every level replay the same sequence of delays and errors.
    random_.seed(skill_.seed);
}

void NoviceSight::newLook(double clock) {
    std::uniform_real_distribution<double> spread(0, skill_.reactionSpread);
    delay_ = std::max(kFastestReaction, skill_.reactionSeconds + spread(random_));
    std::normal_distribution<float> aim(0, skill_.aimErrorDegrees);
    error_ = {aim(random_), aim(random_)};
    lookEnds_ = clock + delay_;
}

NoviceSight::Seen NoviceSight::see(double clock, glm::vec3 from, const Seen& truth) {
    if (clock >= lookEnds_) newLook(clock);
    past_.push_back({clock, truth});
    // The oldest sample goes only once the next one is also this old (0.45 s with the default
    // skill), so a longer delay drawn later still finds its sample.
    const double longest = std::max(kFastestReaction, skill_.reactionSeconds + skill_.reactionSpread);
    while (past_.size() > 1 && past_[1].clock <= clock - longest) past_.pop_front();
    // Searching from the back finds the newest sample that is at least delay_ old.
    auto then = std::find_if(past_.rbegin(), past_.rend(), [&](const Sample& s) { return s.clock <= clock - delay_; });
    if (then == past_.rend()) return {};
    Seen seen = then->seen;
    if (!seen.enemy) return seen;
    // The error turns the line from the player to the point, so it grows with the distance.
    const glm::vec3 to = seen.point - from;
    const float across = glm::radians(error_.x), up = glm::radians(error_.y);
    // A level direction at right angles to the aim line; the tiny offset avoids normalizing a zero
    // vector when the point is straight above or below.
    const glm::vec3 side = glm::normalize(glm::vec3(to.z, 0, -to.x) + glm::vec3(1e-6f, 0, 0));
    const float length = glm::length(to);
    seen.point += side * (length * std::tan(across)) + glm::vec3(0, length * std::tan(up), 0);
    return seen;
}

}  // namespace rm
