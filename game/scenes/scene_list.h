#pragma once
// The build's scene list, in build-index order.
#include "engine/core/scene_manager.h"

namespace rm {

/// Registers every scene of the build with its builder.
void registerScenes(SceneManager& scenes);

}  // namespace rm
