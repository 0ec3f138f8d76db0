#pragma once
// A strip of screen that steers like a touch pad: a finger on it writes how far it moved this
// frame (reference pixels x `pixelGain` x `sensitivity`, signed, right positive), not where it
// sits, and 0 while it rests. With no finger, Q and E (else a game controller's right stick, else
// its shoulder buttons) write their -1..1 x `keyRate` x the latest frame's game time (fingers are
// read before this frame's time advances), so that a reader applying the value once a frame turns
// at a steady rate. It writes its named axis every frame it is reachable, and 0 when it is hidden
// or disabled.
#include <string>

#include "engine/ui/ui_touch_target.h"

namespace rm {

/// A touch-pad steering strip that writes a named axis: finger movement per frame.
class TouchAxisStrip : public UiTouchTarget {
public:
    std::string axisName = "horizontalTouch";  ///< the Input axis written
    bool useKeys = true;                       ///< Q/E (and the pad) when no finger is on the strip
    float pixelGain = 3;                       ///< axis units per reference pixel of finger movement
    float sensitivity = 1;                     ///< multiplies a finger's value: the player's turn setting
    float keyRate = 900;                       ///< axis units per second of game time at full key or stick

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
