#pragma once
// Base of every widget that takes fingers (buttons, joysticks, touch strips, drag areas).
//
// The UiSystem routes each finger once, in the frame it lands: the top-most (last drawn) target
// whose rect holds the point and that accepts it owns that finger until it lifts; no other target
// sees it. Targets that capture (buttons) also set Touch::captured each frame, so that 3D
// controls ignore the finger. Every frame, right after input is polled, each reachable target
// gets touchFrame with its finger or nullptr, in draw order, so values are current before any
// update() reads them.
#include "engine/core/component.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"

namespace rm {

class Engine;

/// A widget that owns the fingers landing on it.
class UiTouchTarget : public Component {
public:
    /// Whether a finger landing on this target now may be taken (a button: interactable).
    virtual bool acceptsTouch() const { return true; }
    /// Whether this target's fingers are marked captured for the 3D controls.
    virtual bool capturesTouch() const { return false; }
    /// Once a frame in afterInput: `touch` is the finger this target owns (phase Ended on its
    /// last frame) or nullptr; `rect` is its rect in pixels; `scale` pixels per reference unit.
    virtual void touchFrame(Engine& engine, const Touch* touch, const Rect& rect, float scale) = 0;
    /// The target is no longer reachable (hidden, disabled, canvas gone): forget finger and values.
    virtual void touchReset() {}
};

}  // namespace rm
