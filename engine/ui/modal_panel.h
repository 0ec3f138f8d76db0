#pragma once
// A panel that owns the screen while it is up (exit questions, pause and result panels, loading
// screens): a finger that lands anywhere goes to a widget drawn above the panel's own start (its
// buttons, later canvases) or to the panel itself, never to anything beneath it, and the back
// key's edges are taken from the frame so no component beneath sees them. Put it on the panel's
// root object; it is up while that object is active under a live canvas.
#include "engine/ui/ui_touch_target.h"

namespace rm {

/// Blocks every touch and the back key for whatever is drawn beneath it.
class ModalPanel : public UiTouchTarget {
public:
    bool capturesTouch() const override { return true; }
    void touchFrame(Engine&, const Touch*, const Rect&, float) override {}
};

}  // namespace rm
