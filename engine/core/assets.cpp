/*
 * Joins root and relative path on each call; an empty environment variable counts as unset.
 */
#include "engine/core/assets.h"

#include <cstdlib>

namespace rm {

std::string assetPath(const std::string& relative) {
    const char* env = std::getenv("ROADMORPH_ASSETS");
    std::string root = env && *env ? env : ROADMORPH_ASSET_DIR;
    return root + "/" + relative;
}

}  // namespace rm
