/*
 * Looks up the body once at start, without requiring one.
 */
#include "game/player/forward.h"

#include "engine/physics/rigid_body.h"

namespace rm {

void forward::start() { rb = gameObject().getComponent<RigidBody>(); }

}  // namespace rm
