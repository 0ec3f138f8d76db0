#pragma once
// Announces the water at the map's edge: while the player is within `warnDistance` of a shoreline
// and heading into it (a point `lookAhead` units ahead is nearer the water), the warning object is
// shown; otherwise it is hidden. Ponds inside a level carry no shoreline and get no warning.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rm {

class ShoreWarning : public Component {
public:
    Ref<GameObject> warning{"warning"};  ///< the HUD text shown near the edge
    float warnDistance = 16;             ///< units from the water
    float lookAhead = 6;                 ///< units ahead of the player along its heading

    void update() override;
};

}  // namespace rm
