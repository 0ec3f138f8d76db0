/*
 * Casts a ray through the centre of the camera's picture in each late step and stores it with the
 * point it reaches, for others to read.
 */
#include "game/player/aim_point.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"

namespace rm {

void AimPoint::lateUpdate() {
    const Camera* lens = gameObject().getComponent<Camera>();
    if (!lens) throw MissingReference("Camera");
    const Screen& screen = engine().screen();
    const glm::ivec4 rect = lens->pixelRect(screen);
    // The rectangle's y is flipped against the screen height: on a screen 1000 high, a rectangle
    // at y 0 and 400 high has its centre at 800.
    const glm::vec2 centre(rect.x + rect.z * 0.5f, screen.height - (rect.y + rect.w * 0.5f));
    ray_ = lens->screenPointToRay(centre, screen);
    const auto hit = PhysicsWorld::of(engine()).raycast(ray_, range, blockers);
    point_ = hit ? hit->point : ray_.at(range);
}

AimPoint* AimPoint::of(World& world) {
    GameObject* camera = world.findWithTag("MainCamera");
    return camera ? camera->getComponent<AimPoint>() : nullptr;
}

}  // namespace rm
