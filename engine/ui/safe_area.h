#pragma once
// The part of the window that no notch or rounded corner cuts into. The desktop and browser
// shells report no cut-outs, so the rule follows the phone shapes: a screen wider than 2:1
// (19.5:9, 20:9, 21:9) keeps kSafeSideInset reference units clear on its left and right, where a
// landscape phone's notch and corners sit; narrower screens use the whole window.
#include "engine/ui/rect_transform.h"

namespace rm {

/// Reference units (1080 = window height) kept clear on each side of a wide screen.
inline constexpr float kSafeSideInset = 90.0f;
/// Aspect ratio above which the side insets apply.
inline constexpr float kSafeAreaMinAspect = 2.0f;

/// The safe rect of the window in pixels.
Rect safeArea(const Screen& screen);

}  // namespace rm
