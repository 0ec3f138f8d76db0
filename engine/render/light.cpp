/*
 * Reads the direction from the object's transform on each call; nothing is cached.
 */
#include "engine/render/light.h"

namespace rm {

glm::vec3 Light::direction() const { return transform().forward(); }

}  // namespace rm
