#pragma once
// The rules every screen keeps on every window shape, checked over a layout (ui_layout.h):
// - nothing a player sees (touch targets, labels) lies outside the window, nor on a screen wider
//   than 2:1 within kSafeSideInset of its left or right edge (the notch, the rounded corners);
// - touch targets a player can reach are at least kMinTouchTarget reference pixels on their
//   shorter side (48 dp on a phone) and keep kMinTouchGap from each other;
// - no reachable touch target covers a label a player must read (any label that is not a
//   caption on a touch target), and no two such labels cover each other;
// - every label's text fits its rect at the reference scale (checked when fonts are given), a
//   caption on a touch target with kCaptionPadding clear on its left and right.
// Widgets beneath a modal panel take no touch and are not read while it is up, so they only
// count for the window bounds.
#include <string>
#include <vector>

#include "engine/ui/ui_layout.h"

namespace rm {

class FontLibrary;

/// Shorter side of a touch target, reference pixels.
inline constexpr float kMinTouchTarget = 120.0f;
/// Clear space between two reachable touch targets, reference pixels.
inline constexpr float kMinTouchGap = 8.0f;

/// Clear space beside a caption's text inside its touch target, reference pixels.
inline constexpr float kCaptionPadding = 12.0f;

/// One line per broken rule, naming the widgets; empty when the layout keeps them all.
/// `canvasWidth` is the window width in reference pixels; `fonts` may be nullptr to skip the
/// text-fit rule.
std::vector<std::string> layoutFaults(const std::vector<LayoutItem>& items, float canvasWidth,
                                      FontLibrary* fonts);

}  // namespace rm
