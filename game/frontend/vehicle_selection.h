#pragma once
// The vehicle showroom. For now it holds only the car the player chose, which the level reads.
#include "engine/core/component.h"

namespace rm {

class VehicleSelection : public Component {
public:
    /// The chosen car, 0..4; kept for the whole run.
    static int vehicle_no;
};

}  // namespace rm
