/*
 * Adds to the velocity already present instead of replacing it; a rigid body is required.
 */
#include "game/player/launch_speed.h"

#include "engine/physics/rigid_body.h"

namespace rm {

void LaunchSpeed::start() {
    RigidBody& body = gameObject().requireComponent<RigidBody>();
    body.setVelocity(body.velocity() + transform().forward() * speed);
}

}  // namespace rm
