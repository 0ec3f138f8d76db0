#pragma once
// The robot's walk. Its stick moves it through its transform, so here each step is checked
// against steep surfaces ahead and cut short where it would go into one (the body just touches
// it, so the contact still counts); walkable slopes let it through. The legs swing with the ground
// covered and settle when it stands. A robot shown again after a switch starts at rest.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/layers.h"

namespace rm {

class RobotStride : public Component {
public:
    Ref<GameObject> legL{"legL"};  ///< swung about its hip
    Ref<GameObject> legR{"legR"};  ///< swung the other way
    float swing = 30;           ///< leg swing at a full stride, degrees either way
    float stepLength = 1.2f;    ///< ground covered by one step, units
    float radius = 0.45f;       ///< of the body, units: how close it comes to a wall
    float probeHeight = 0.9f;   ///< where the step is checked, above the feet
    LayerMask blockers = LayerMask::all();  ///< what a step cannot go into

    void onEnable() override;
    void update() override;

private:
    glm::vec3 keepOutOfWalls(glm::vec3 from, glm::vec3 to);
    glm::vec3 last_{0};
    float phase_ = 0;
    float amount_ = 0;
};

}  // namespace rm
