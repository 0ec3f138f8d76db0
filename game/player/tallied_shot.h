#pragma once
// On a player shot: counts itself as fired in the level's ShotTally when it is copied, and as
// landed the first time it touches an enemy (anything carrying a health bar, or part of it).
#include "engine/core/component.h"

namespace rm {

class TalliedShot : public Component {
public:
    void awake() override;
    void onCollisionEnter(const Collision& collision) override;

private:
    bool landed_ = false;
};

}  // namespace rm
