/*
 * Measures distance across the ground to a rectangle aligned with the world axes and centred on
 * the object, ignoring height and the object's rotation.
 */
#include "game/level/shoreline.h"

#include <algorithm>
#include <cmath>

namespace rm {

float Shoreline::distanceTo(glm::vec3 point) const {
    const glm::vec3 c = transform().position();
    const float dx = std::max(0.0f, std::abs(point.x - c.x) - halfSize.x);
    const float dz = std::max(0.0f, std::abs(point.z - c.z) - halfSize.y);
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace rm
