#pragma once
// Fades a whole HUD subtree: every graphic on this object and below draws with its alpha
// multiplied by `alpha` (and by any group above). Touches are not affected.
#include "engine/core/component.h"

namespace rm {

/// Opacity multiplier of a HUD subtree.
class UiGroupAlpha final : public Component {
public:
    float alpha = 1;  ///< 0..1, applied at draw time
};

}  // namespace rm
