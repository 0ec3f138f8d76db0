#pragma once
// A forward ray probe: every frame, the nearest hit straight ahead of its object.
#include "engine/core/component.h"
#include "engine/physics/physics_world.h"

namespace rm {

class RMRaycast : public Component {
public:
    RaycastHit hitInfo;  ///< latest probe: the nearest hit, or an empty record (no collider)

    void update() override;
    /// The latest probe's result.
    RaycastHit GetHitInfo() const { return hitInfo; }
};

}  // namespace rm
