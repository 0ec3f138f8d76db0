#pragma once
// Base of every component that adds quads to the HUD draw list (images, labels, the minimap).
// The UiSystem calls appendDrawCommands once per build, in draw order, for graphics that are
// enabled on objects active in the hierarchy of a live canvas.
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_list.h"

namespace rm {

class UiSystem;

/// What a graphic needs to draw itself: its rect in pixels, the canvas scale and the output list.
struct UiDrawContext {
    UiSystem& ui;
    Rect rect;                          ///< this object's rect, window pixels
    float scale = 1;                    ///< window pixels per reference unit
    float rotationDeg = 0;              ///< the RectTransform's rotation
    glm::vec2 pivot{0.5f};              ///< the RectTransform's pivot
    std::vector<UiDrawCommand>& out;    ///< append back-to-front
};

/// A component that draws into the HUD draw list.
class UiGraphic : public Component {
public:
    /// Appends this graphic's quads for the current frame. Called by UiSystem::build only.
    virtual void appendDrawCommands(UiDrawContext& context) = 0;
};

}  // namespace rm
