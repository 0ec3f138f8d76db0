#pragma once
// Procedural animation: a pose is a function that sets transforms under `root` for a time.
#include <functional>

namespace rm {

class GameObject;

/// Poses the tree under `root` for `t` seconds since the state or clip began.
using PoseFunction = std::function<void(GameObject& root, float t)>;

}  // namespace rm
