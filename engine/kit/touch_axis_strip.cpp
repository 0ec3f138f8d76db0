/*
 * Turns finger movement, or keys and pad when no finger is present, into one value per frame and
 * publishes it through write, which keeps value() and the named input axis equal.
 */
#include "engine/kit/touch_axis_strip.h"

#include "engine/core/engine.h"

namespace rm {

void TouchAxisStrip::touchFrame(Engine& engine, const Touch* touch, const Rect&, float scale) {
    float v = 0;
    // A finger moving 10 pixels at scale 2 with gain 3 and sensitivity 1 gives 15. No deltaTime
    // here: the movement is already a per-frame amount.
    if (touch) {
        // The lift frame still carries the last bit of movement.
        v = scale > 0 ? touch->delta.x / scale * pixelGain * sensitivity : 0.0f;
    } else if (useKeys) {
        const Input& in = engine.input();
        float held = static_cast<float>(in.key(Key::E)) - static_cast<float>(in.key(Key::Q));
        // Each source is read only if the one before gave 0, which includes Q and E held together.
        if (held == 0) held = in.padAxis(PadAxis::RightX);
        if (held == 0)
            held = static_cast<float>(in.padButton(PadButton::RightShoulder)) -
                   static_cast<float>(in.padButton(PadButton::LeftShoulder));
        v = held * keyRate * static_cast<float>(engine.time().deltaTime);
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
