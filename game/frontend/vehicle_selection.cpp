#include "game/frontend/vehicle_selection.h"

namespace rm {

int VehicleSelection::vehicle_no = 0;

}  // namespace rm
