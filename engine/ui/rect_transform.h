#pragma once
// Layout of one HUD object inside its parent's rect, in the canvas's reference units.
//
// Anchors are fractions of the parent rect, (0,0) top-left and (1,1) bottom-right. The anchor rect
// spans anchorMin..anchorMax of the parent; the object's size is the anchor rect's size plus
// sizeDelta; its pivot sits at the pivot-weighted point of the anchor rect, moved by
// anchoredPosition (y down). Offsets are reference units multiplied by the canvas scale
// (window height / 1080), so a rect anchored to a corner keeps its distance to that corner, in
// proportion to the height, whatever the window's aspect.
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace rm {

struct Screen;

/// An axis-aligned rectangle in window pixels, origin top-left, y down.
struct Rect {
    glm::vec2 min{0};   ///< top-left corner
    glm::vec2 size{0};  ///< width and height, never negative in computed rects

    /// Bottom-right corner.
    glm::vec2 max() const { return min + size; }
    /// Middle of the rect.
    glm::vec2 center() const { return min + size * 0.5f; }
    /// True when `p` lies inside or on the border.
    bool contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
};

/// Anchors, pivot, position and size of a HUD object in reference units.
class RectTransform final : public Component {
public:
    glm::vec2 anchorMin{0.5f};        ///< 0..1 of the parent rect, (0,0) top-left
    glm::vec2 anchorMax{0.5f};        ///< 0..1 of the parent rect
    glm::vec2 pivot{0.5f};            ///< 0..1 of this rect: the point anchoredPosition places
    glm::vec2 anchoredPosition{0};    ///< reference units, y down
    glm::vec2 sizeDelta{100.0f};      ///< reference units added to the anchor rect's size
    float rotationDeg = 0;            ///< drawn rotation of this object's graphics about the pivot
    bool insideSafeArea = false;      ///< lay out in the parent rect clipped to the safe area

    /// Sets both anchors.
    void setAnchors(glm::vec2 min, glm::vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    /// A fixed-size rect: both anchors at `anchor`, then pivot, position and size.
    void setRect(glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size);
    /// Fills the parent rect, shrunk by `inset` reference units on every side.
    void setStretch(float inset = 0);

    /// This rect given its parent's rect in pixels and the canvas scale (pixels per unit).
    Rect rectIn(const Rect& parent, float scale) const;
    /// rectIn, after clipping the parent rect to the screen's safe area when insideSafeArea.
    Rect layoutIn(const Rect& parent, float scale, const Screen& screen) const;
    /// This rect in window pixels, computed through its parents up to the canvas (or the screen).
    Rect pixelRect(const Screen& screen) const;

    /// The pixel rect of any object of a HUD tree: the whole window for the outermost canvas,
    /// the parent's rect for an object without a RectTransform.
    static Rect rectOf(const GameObject& object, const Screen& screen);
    /// Pixels per reference unit for the object: its outermost canvas's scale, else height / 1080.
    static float scaleOf(const GameObject& object, const Screen& screen);
};

}  // namespace rm
