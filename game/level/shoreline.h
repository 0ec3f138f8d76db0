#pragma once
// Marks a stretch of water at the map's edge, which drowns the player like any water: the shore
// warning watches these. Sits on the water object; its area is the water's extent on the ground.
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace rm {

class Shoreline : public Component {
public:
    glm::vec2 halfSize{0};  ///< half the water's extent along world x and z, units

    /// Distance on the ground (x, z) from `point` to the water; 0 over it.
    float distanceTo(glm::vec3 point) const;
};

}  // namespace rm
