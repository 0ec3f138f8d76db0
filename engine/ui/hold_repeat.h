#pragma once
// A button held down steps again and again: put it beside a Button, whose onClick it raises once
// `delay` real seconds after the finger landed and then every `interval` while the finger stays
// on it. The release still raises the button's own click, so a tap is one step as before.
#include "engine/core/component.h"

namespace rm {

class HoldRepeat : public Component {
public:
    float delay = 0.35f;     ///< real seconds held before the first repeat
    float interval = 0.1f;   ///< real seconds between repeats after it

    void update() override;

private:
    float held_ = 0;
    float next_ = 0;
};

}  // namespace rm
