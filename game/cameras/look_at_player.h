#pragma once
// Keeps its object's forward axis on the aim point tagged "BulletRef", upright.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rm {

class LookAtPlayer : public Component {
public:
    /// The object tagged "BulletRef" found in the latest frame.
    Ref<GameObject> target{"target"};

    void update() override;
};

}  // namespace rm
