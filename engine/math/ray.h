#pragma once
// A ray for picking and physics queries.
#include <glm/glm.hpp>

namespace rm {

/// Origin and unit direction, world space.
struct Ray {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1};
    /// The point `distance` units along the ray.
    glm::vec3 at(float distance) const { return origin + direction * distance; }
};

}  // namespace rm
