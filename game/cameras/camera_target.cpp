/*
 * Retargets the main camera's follow camera on a repeating timer; since each draw is independent,
 * the same target can come up twice running.
 */
#include "game/cameras/camera_target.h"

#include "engine/core/world.h"
#include "game/cameras/smooth_follow.h"

namespace rm {

void CameraTarget::start() {
    mc = world().findWithTag("MainCamera");
    invokeRepeating("RandomTargets", 5, 5, [this] { RandomTargets(); });
}

void CameraTarget::RandomTargets() {
    i = std::uniform_int_distribution<int>(0, 1)(random_);
    mc->requireComponent<SmoothFollow>().target = &targets.at(static_cast<size_t>(i)).get();
}

}  // namespace rm
