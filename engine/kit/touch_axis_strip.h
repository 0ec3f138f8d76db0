#pragma once
// A strip of screen that steers: a finger on it writes -1..1 from its horizontal offset to the
// strip's centre (the edges are +-1), 0 when no finger is on it; Q and E write -1 and +1 on desktop,
// and a game controller's right stick or shoulder buttons turn the same way. The finger's value is
// scaled by `sensitivity` (and clamped to -1..1).
// It writes its named axis every frame it is reachable, and 0 when it is hidden or disabled.
#include <string>

#include "engine/ui/ui_touch_target.h"

namespace rm {

/// A steering strip that writes a named axis in -1..1.
class TouchAxisStrip : public UiTouchTarget {
public:
    std::string axisName = "horizontalTouch";  ///< the Input axis written
    bool useKeys = true;                       ///< Q/E (and the pad) when no finger is on the strip
    float sensitivity = 1;                     ///< multiplies a finger's value: the player's turn setting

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
