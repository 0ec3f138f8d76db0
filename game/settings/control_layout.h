#pragma once
// The geometry of the player's control settings, on top of the HUD's own layout of its control
// groups (full-screen groups on a 1080-unit-high canvas):
// - left-handed mirrors the play controls (those below the top third) across the screen's
//   middle, so the stick and the action buttons change sides; the top row stays;
// - button size scales the play controls about the bottom edge below their anchor (so a cluster
//   in one corner grows together, as one picture, and keeps its members apart) and the top row
//   about its anchor; never so far that a control runs into another control or fixed HUD item
//   shown with it, or leaves the screen: the largest scale up to the asked one that fits is used.
#include <vector>

#include <glm/glm.hpp>

namespace rm {

/// One control (or fixed HUD item) as the HUD laid it out: fixed-size rect fields.
struct ControlPlace {
    glm::vec2 anchor{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 position{0};
    glm::vec2 size{100};
    /// 0 shown in both forms, 1 and 2 in one form only (forms never show together); kFixed: an
    /// item the settings do not move, which controls must keep clear of.
    int form = 0;
    static constexpr int kFixed = -1;
};

/// Where a control goes for `scale` and handedness (fixed items stay as they are).
ControlPlace transformControl(const ControlPlace& place, float scale, bool leftHanded);
/// The largest scale from 1 toward `wanted` (or `wanted` itself when below 1) at which no two
/// items that show together and were apart at scale 1 overlap, and all stay on a canvas
/// `canvasWidth` units wide.
float fittingScale(const std::vector<ControlPlace>& places, float wanted, bool leftHanded, float canvasWidth);

}  // namespace rm
