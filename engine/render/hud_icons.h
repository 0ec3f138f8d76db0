#pragma once
// Procedural HUD icons, by UiDrawCommand::iconId. Each is drawn in the colour of its command,
// fitted to the shorter side of the rect and centred.

namespace rm {

/// Icon ids understood by the renderer's HUD pass. Unknown ids draw nothing (one warning each).
enum HudIcon : int {
    kIconPlay = 1,       ///< triangle pointing right
    kIconPause = 2,      ///< two upright bars
    kIconClose = 3,      ///< an X
    kIconPlus = 4,
    kIconMinus = 5,
    kIconArrowLeft = 6,  ///< chevrons
    kIconArrowRight = 7,
    kIconArrowUp = 8,
    kIconArrowDown = 9,
    kIconCheck = 10,
    kIconStar = 11,      ///< five points
    kIconMenu = 12,      ///< three horizontal bars
};

}  // namespace rm
