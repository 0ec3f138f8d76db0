/*
 * Raises the sibling Button's onClick on a real-time schedule while it is pressed; not being
 * pressed rearms the delay.
 */
#include "engine/ui/hold_repeat.h"

#include "engine/core/engine.h"
#include "engine/ui/button.h"

namespace rm {

void HoldRepeat::update() {
    Button& button = gameObject().requireComponent<Button>();
    if (!button.pressed()) {
        held_ = 0;
        next_ = delay;
        return;
    }
    held_ += static_cast<float>(engine().time().unscaledDeltaTime);
    // With the defaults, one 0.5 s frame raises twice, at 0.35 and 0.45.
    while (held_ >= next_) {
        button.onClick.raise();
        next_ += interval;
    }
}

}  // namespace rm
