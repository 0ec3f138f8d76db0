#include "game/enemies/eagle_places.h"

#include <cmath>

#include "engine/math/interpolation.h"

namespace rm::eagle_places {

namespace {
// Offsets from the camera's view, right of straight beyond the player first, then ever wider;
// never so wide that a place comes round to the camera's side of the player.
constexpr float kOffsets[] = {25, -25, 65, -65, 105, -105, 135, -135};
constexpr float kWidestInView = 140;  // degrees off the view a held place may drift before it is given up
constexpr float kApart = 30;          // degrees between two eagles' places at the least
}  // namespace

float viewBearing(glm::vec3 player, glm::vec3 eye) {
    const glm::vec3 d = player - eye;
    if (d.x * d.x + d.z * d.z < 1e-8f) return 0;
    return glm::degrees(std::atan2(d.x, d.z));
}

glm::vec3 point(float bearing, glm::vec3 player, float radius) {
    const float a = glm::radians(bearing);
    return player + glm::vec3(std::sin(a), 0, std::cos(a)) * radius;
}

bool inView(float bearing, glm::vec3 player, glm::vec3 eye) {
    return std::fabs(deltaAngle(viewBearing(player, eye), bearing)) <= kWidestInView;
}

std::optional<float> pick(glm::vec3 from, glm::vec3 player, glm::vec3 eye, float radius,
                          const std::vector<float>& taken, const std::function<bool(glm::vec3)>& open) {
    const float view = viewBearing(player, eye);
    std::optional<float> best;
    float bestDistance = 0;
    for (float offset : kOffsets) {
        const float bearing = view + offset;
        bool apart = true;
        for (float other : taken) apart = apart && std::fabs(deltaAngle(other, bearing)) >= kApart;
        if (!apart) continue;
        const glm::vec3 at = point(bearing, player, radius);
        if (!open(at)) continue;
        const float d = glm::distance(from, at);
        if (!best || d < bestDistance) {
            best = bearing;
            bestDistance = d;
        }
    }
    return best;
}

glm::vec3 steerClearOf(glm::vec3 at, glm::vec3 goal, glm::vec3 eye, float clearance) {
    const glm::vec3 toGoal = goal - at;
    const float goalDistance = glm::length(toGoal);
    glm::vec3 direction = goalDistance > 1e-4f ? toGoal / goalDistance : glm::vec3(0);
    const glm::vec3 fromEye = at - eye;
    const float eyeDistance = glm::length(fromEye);
    if (eyeDistance < clearance && eyeDistance > 1e-4f)
        direction += fromEye / eyeDistance * (2 * (clearance - eyeDistance) / clearance);
    const float length = glm::length(direction);
    return length > 1e-4f ? direction / length : glm::vec3(0);
}

}  // namespace rm::eagle_places
