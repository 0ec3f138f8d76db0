#pragma once
// A rect that reports how far the finger that landed on it moved since the last frame, in window
// pixels; zero when no finger is on it. Camera orbit controls read it.
#include <glm/glm.hpp>

#include "engine/ui/ui_touch_target.h"

namespace rm {

/// A rect reporting its finger's movement per frame.
class TouchDragArea : public UiTouchTarget {
public:
    /// The finger's movement since the last frame, pixels (y down); 0 when untouched.
    glm::vec2 delta() const { return delta_; }
    /// True while a finger is on the area.
    bool dragging() const { return dragging_; }

    void touchFrame(Engine& engine, const Touch* touch, const Rect& rect, float scale) override;
    void touchReset() override;
    void onDisable() override;

private:
    glm::vec2 delta_{0};
    bool dragging_ = false;
};

}  // namespace rm
