#pragma once
// The sun: one directional light per scene, shining along its object's +Z.
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace rm {

/// A directional light. The first active and enabled one lights the scene; without one the
/// scene's EnvironmentSettings sun is used.
class Light : public Component {
public:
    glm::vec3 color{1.0f, 0.96f, 0.88f};  ///< linear 0..1
    float intensity = 1.0f;               ///< multiplies the colour

    /// The unit direction the light travels in (the object's forward).
    glm::vec3 direction() const;
};

}  // namespace rm
