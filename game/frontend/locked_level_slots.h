#pragma once
// Level selection's locked levels: each level has a slot showing its number and a lock, in the
// place of its button. The level selection shows a level's button once it is open; its slot goes
// then, so a player never reads a lock under an open level.
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rm {

class LockedLevelSlots : public Component {
public:
    /// Each locked slot with the level button that takes its place.
    std::vector<std::pair<Ref<GameObject>, Ref<GameObject>>> slots;

    void update() override;
};

}  // namespace rm
