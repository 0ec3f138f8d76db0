#pragma once
// Spins a wheel: a fixed turn every frame about its own x and y axes, not scaled by frame time.
#include "engine/core/component.h"

namespace rm {

class tyrerotate : public Component {
public:
    float xRotation = 12;  ///< degrees per frame about the own x axis
    float yRotation = 12;  ///< degrees per frame about the own y axis

    void update() override;
};

}  // namespace rm
