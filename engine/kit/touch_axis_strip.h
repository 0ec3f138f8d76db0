#pragma once
// A strip of screen that steers: a finger on it writes -1..1 from its horizontal offset to the
// strip's centre (the edges are +-1), 0 when no finger is on it; Q and E write -1 and +1 on desktop.
// It writes its named axis every frame it is reachable, and 0 when it is hidden or disabled.
#include <string>

#include "engine/ui/ui_touch_target.h"

namespace rm {

/// A steering strip that writes a named axis in -1..1.
class TouchAxisStrip : public UiTouchTarget {
public:
    std::string axisName = "horizontalTouch";  ///< the Input axis written
    bool useKeys = true;                       ///< Q/E when no finger is on the strip

    /// The value written this frame.
    float value() const { return value_; }

    void touchFrame(Engine& engine, const Touch* touch, const Rect& rect, float scale) override;
    void touchReset() override;
    void onDisable() override;

private:
    void write(float v);
    float value_ = 0;
};

}  // namespace rm
