#pragma once
// Lock-on: each late step marks the living enemy nearest the reticle, the one whose body (a ball
// of `bodyRadius` around its middle) comes within the smallest angle of the reticle's ray, at most
// `cone`, no farther than `range` and in sight of the camera (only other enemies may stand in
// front of it). A near enemy is easier to catch than a far one, as it looks bigger. Light shots
// fired while it holds an enemy bend onto it (Homing). Sits on the main camera after its AimPoint.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rm {

class LockOn : public Component {
public:
    float cone = 12;         ///< degrees from the reticle's ray within which an enemy's body is locked
    float bodyRadius = 1;    ///< units around an enemy's middle that count as its body
    float range = 90;        ///< units from the camera beyond which none is

    void lateUpdate() override;

    /// The enemy locked as of the latest late step, or nullptr.
    GameObject* locked() const { return locked_.tryGet(); }

    /// The lock-on of the world's main camera, or nullptr when it has none.
    static LockOn* of(World& world);

private:
    Ref<GameObject> locked_{"locked"};
};

}  // namespace rm
