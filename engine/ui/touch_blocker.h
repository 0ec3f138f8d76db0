#pragma once
// A widget that takes every finger landing in its rect and does nothing with it: the back of a
// modal view, so that a tap on it reaches nothing beneath. Widgets drawn above it still work.
#include "engine/ui/ui_touch_target.h"

namespace rm {

/// Swallows the fingers landing on it (and marks them captured for the 3D controls).
class TouchBlocker : public UiTouchTarget {
public:
    bool capturesTouch() const override { return true; }
    void touchFrame(Engine&, const Touch*, const Rect&, float) override {}
};

}  // namespace rm
