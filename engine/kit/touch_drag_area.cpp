#include "engine/kit/touch_drag_area.h"

namespace rm {

void TouchDragArea::touchFrame(Engine&, const Touch* touch, const Rect&, float) {
    dragging_ = touch && touch->phase != TouchPhase::Ended;
    // The lift frame still carries the last bit of movement.
    delta_ = touch ? touch->delta : glm::vec2(0);
}

void TouchDragArea::touchReset() {
    delta_ = {0, 0};
    dragging_ = false;
}

void TouchDragArea::onDisable() { touchReset(); }

}  // namespace rm
