/*
 * Adds the same local turn on each update, leaving z alone.
 */
#include "game/player/tyrerotate.h"

#include "engine/core/transform.h"

namespace rm {

void tyrerotate::update() { transform().rotate({xRotation, yRotation, 0.0f}, Space::Self); }

}  // namespace rm
