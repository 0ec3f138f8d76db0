#pragma once
// A HUD button that acts when the finger lands rather than when it lifts, for the fire buttons:
// one press, one onDown; onUp when that finger lifts. Tints the Image on its object like Button.
#include <glm/glm.hpp>

#include "engine/core/event.h"
#include "engine/ui/ui_touch_target.h"

namespace rm {

class PressButton : public UiTouchTarget {
public:
    PressButton() : onDown("PressButton.onDown"), onUp("PressButton.onUp") {}

    Event<> onDown;                                  ///< raised in the frame the finger lands
    Event<> onUp;                                    ///< raised in the frame that finger lifts
    glm::vec4 normalColor{1.0f};                     ///< tint at rest
    glm::vec4 pressedColor{0.7f, 0.7f, 0.7f, 1.0f};  ///< tint while held

    /// True while a finger that landed on this button is down.
    bool pressed() const { return pressed_; }

    bool capturesTouch() const override { return true; }
    void touchFrame(Engine& engine, const Touch* touch, const Rect& rect, float scale) override;
    void touchReset() override;

private:
    void tint();
    bool pressed_ = false;
};

}  // namespace rm
