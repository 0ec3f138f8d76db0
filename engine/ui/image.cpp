/*
 * Runs an alpha fade and packs the shape's settings into one draw command per call. crossFadeAlpha
 * only records a start, a target and a duration; update then moves alpha_ between them, and
 * drawColor folds the result into the command. A fadeDuration_ of 0 marks that no fade is running.
 */
#include "engine/ui/image.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/math/interpolation.h"

namespace rm {

void Image::setFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : clamp01(amount); }

void Image::crossFadeAlpha(float targetAlpha, float seconds, bool ignoreTimeScale) {
    float target = std::isnan(targetAlpha) ? 0.0f : clamp01(targetAlpha);
    // Written as a negation so that a NaN duration also lands here and applies the target at once.
    if (!(seconds > 0)) {
        alpha_ = target;
        fadeDuration_ = 0;
        return;
    }
    // Starting from the present alpha lets a new fade replace a running one without a jump.
    fadeFrom_ = alpha_;
    fadeTo_ = target;
    fadeDuration_ = seconds;
    fadeElapsed_ = 0;
    fadeRealtime_ = ignoreTimeScale;
}

glm::vec4 Image::drawColor() const {
    glm::vec4 c = color * tint_;
    c.a *= alpha_;
    return c;
}

void Image::update() {
    if (fadeDuration_ <= 0) return;
    const Time& time = engine().time();
    fadeElapsed_ += fadeRealtime_ ? time.unscaledDeltaTime : time.deltaTime;
    if (fadeElapsed_ >= fadeDuration_) {
        // The last step usually overshoots the duration, so the exact target is stored instead of
        // an extrapolated value.
        alpha_ = fadeTo_;
        fadeDuration_ = 0;
        return;
    }
    alpha_ = lerp(fadeFrom_, fadeTo_, fadeElapsed_ / fadeDuration_);
}

void Image::appendDrawCommands(UiDrawContext& context) {
    UiDrawCommand cmd;
    cmd.topLeft = context.rect.min;
    cmd.size = context.rect.size;
    cmd.rotationDeg = context.rotationDeg;
    cmd.pivot = context.pivot;
    cmd.color = drawColor();
    cmd.shape = shape;
    cmd.iconId = iconId;
    cmd.cornerRadius = cornerRadius * context.scale;
    cmd.ringThickness = ringThickness;
    cmd.fill = fillMethod;
    cmd.fillAmount = fillAmount_;
    cmd.fillReversed = fillReversed;
    cmd.bitmap = sprite_;
    context.out.push_back(std::move(cmd));
}

}  // namespace rm
