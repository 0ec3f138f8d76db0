#include "engine/kit/touch_axis_strip.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace rm {

void TouchAxisStrip::touchFrame(Engine& engine, const Touch* touch, const Rect& rect, float) {
    float v = 0;
    if (touch && touch->phase != TouchPhase::Ended) {
        float half = rect.size.x * 0.5f;
        v = half > 0 ? std::clamp(sensitivity * (touch->position.x - rect.center().x) / half, -1.0f, 1.0f) : 0.0f;
    } else if (useKeys) {
        const Input& in = engine.input();
        v = static_cast<float>(in.key(Key::E)) - static_cast<float>(in.key(Key::Q));
        if (v == 0) v = in.padAxis(PadAxis::RightX);
        if (v == 0)
            v = static_cast<float>(in.padButton(PadButton::RightShoulder)) -
                static_cast<float>(in.padButton(PadButton::LeftShoulder));
    }
    write(v);
}

void TouchAxisStrip::write(float v) {
    value_ = v;
    engine().input().setAxis(axisName, v);
}

void TouchAxisStrip::touchReset() { write(0); }

void TouchAxisStrip::onDisable() { write(0); }

}  // namespace rm
