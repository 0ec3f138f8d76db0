#pragma once
// A tappable widget. The top-most interactable button under a landing finger takes it (see
// ui_touch_target.h); it looks pressed while that finger is held over it and raises onClick
// when the finger lifts over it. Its colours tint the Image on the same object.
// A non-interactable button takes no finger: the touch goes on to whatever lies below.
#include <glm/glm.hpp>

#include "engine/core/event.h"
#include "engine/ui/ui_touch_target.h"

namespace rm {

/// A tappable widget: click on release over it, pressed look while held.
class Button : public UiTouchTarget {
public:
    Button() : onClick("Button.onClick") {}

    bool interactable = true;                        ///< false: no taps, disabled tint
    Event<> onClick;                                 ///< raised through the dispatcher on release
    glm::vec4 normalColor{1.0f};                     ///< tint at rest
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1};  ///< tint while held
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};  ///< tint while not interactable

    /// True while a finger that landed on this button is held over it.
    bool pressed() const { return pressed_; }

    bool acceptsTouch() const override { return interactable; }
    bool capturesTouch() const override { return true; }
    void touchFrame(Engine& engine, const Touch* touch, const Rect& rect, float scale) override;
    void touchReset() override;
    void onEnable() override;

private:
    void applyTint();
    bool pressed_ = false;
};

}  // namespace rm
