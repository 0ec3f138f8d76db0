#pragma once
// Plain value types of the ad network interface and the ad settings that feed it.
#include <string>

namespace rm::ads {

/// Where a banner sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

/// A banner size in the ad network's own units.
struct AdSize {
    int width = 0;
    int height = 0;
    bool operator==(const AdSize&) const = default;
};

}  // namespace rm::ads
