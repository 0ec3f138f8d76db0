#pragma once
// Cuts the main camera's follow camera between the first two of its targets at random, every
// 5 seconds of game time.
#include <random>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rm {

class CameraTarget : public Component {
public:
    /// What the camera may follow; only entries 0 and 1 are ever drawn.
    std::vector<Ref<GameObject>> targets;
    /// The main camera, found by its tag at the first run.
    Ref<GameObject> mc{"mc"};
    /// The index drawn last.
    int i = 0;

    void start() override;
    /// Scheduled every 5 s: follows target 0 or 1, with equal chance.
    void RandomTargets();

private:
    std::mt19937 random_{std::random_device{}()};
};

}  // namespace rm
