#pragma once
// Where shipped data files live: $ROADMORPH_ASSETS when set, else the source tree's assets/.
#include <string>

namespace rm {

/// Full path of a file under the assets directory, e.g. assetPath("levels/level01.json").
std::string assetPath(const std::string& relative);

}  // namespace rm
