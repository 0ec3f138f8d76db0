#pragma once
// Procedural HUD icons, by UiDrawCommand::iconId. Each is drawn in the colour of its command,
// fitted to the shorter side of the rect and centred.

namespace rm {

/// Icon ids understood by the renderer's HUD pass. Unknown ids draw nothing (one warning each).
enum HudIcon : int {
    kIconPlay = 1,       ///< triangle pointing right
    kIconPause = 2,      ///< two upright bars
    kIconClose = 3,      ///< an X
    kIconPlus = 4,       ///< a plus sign
    kIconMinus = 5,      ///< a minus sign
    kIconArrowLeft = 6,  ///< chevron pointing left
    kIconArrowRight = 7, ///< chevron pointing right
    kIconArrowUp = 8,    ///< chevron pointing up
    kIconArrowDown = 9,  ///< chevron pointing down
    kIconCheck = 10,     ///< a tick
    kIconStar = 11,      ///< five points
    kIconMenu = 12,      ///< three horizontal bars
};

}  // namespace rm
