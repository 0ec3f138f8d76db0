#include "game/level/hurdle_detection.h"

namespace rm {

int HurdleDetection::health = 100;

}  // namespace rm
