#pragma once
// Shorthands the procedural models are written in: where a part sits, and its opaque colour.
#include <glm/glm.hpp>

#include "engine/math/space.h"

namespace rm::art {

/// A part's placement: position, then editor Euler angles in degrees, then scale.
inline glm::mat4 at(glm::vec3 position, glm::vec3 eulerDeg = glm::vec3(0), glm::vec3 scale = glm::vec3(1)) {
    return trs(position, eulerToQuat(eulerDeg), scale);
}

/// An opaque colour.
inline glm::vec4 rgb(float r, float g, float b) { return {r, g, b, 1}; }

}  // namespace rm::art
