#pragma once
// A coloured shape or picture filling its RectTransform. The drawn colour is
// color x tint (set by a Button on the same object) with alpha x alpha() (the cross-fade).
#include <glm/glm.hpp>
#include <memory>

#include "engine/ui/ui_graphic.h"

namespace rm {

/// A shape or picture filling its rect, with fill and alpha fade.
class Image : public UiGraphic {
public:
    glm::vec4 color{1.0f};                  ///< straight alpha
    UiShape shape = UiShape::Rectangle;
    int iconId = 0;                         ///< procedural icon, for UiShape::Icon
    float cornerRadius = 0;                 ///< reference units, for rounded rectangles
    float ringThickness = 0.2f;             ///< 0..1 of the radius, for rings
    FillMethod fillMethod = FillMethod::None;
    bool fillReversed = false;              ///< fill from the other end (right, bottom, clockwise)

    /// 0..1 part shown by the fill method.
    float fillAmount() const { return fillAmount_; }
    /// Sets the fill amount clamped to 0..1; NaN reads as 0.
    void setFillAmount(float amount);

    /// Fades the alpha multiplier from its current value to `targetAlpha` (clamped to 0..1) over
    /// `seconds` of game time, or real time when `ignoreTimeScale`; 0 seconds applies it at once.
    void crossFadeAlpha(float targetAlpha, float seconds, bool ignoreTimeScale);
    /// Current alpha multiplier, 1 unless faded.
    float alpha() const { return alpha_; }
    /// True while a cross-fade is under way.
    bool fading() const { return fadeDuration_ > 0; }

    /// Picture drawn in the rect, tinted by the colour; nullptr for a plain shape.
    void setSprite(std::shared_ptr<const UiBitmap> sprite) { sprite_ = std::move(sprite); }
    /// The picture set by setSprite, or nullptr.
    const std::shared_ptr<const UiBitmap>& sprite() const { return sprite_; }

    /// Colour multiplier owned by a Button's transition; white when there is none.
    void setTint(glm::vec4 tint) { tint_ = tint; }
    /// The current tint.
    glm::vec4 tint() const { return tint_; }
    /// The colour a draw command gets: color x tint, alpha x alpha().
    glm::vec4 drawColor() const;

    void update() override;
    void appendDrawCommands(UiDrawContext& context) override;

private:
    float fillAmount_ = 1;
    float alpha_ = 1;
    float fadeFrom_ = 1;
    float fadeTo_ = 1;
    float fadeDuration_ = 0;
    float fadeElapsed_ = 0;
    bool fadeRealtime_ = false;
    glm::vec4 tint_{1.0f};
    std::shared_ptr<const UiBitmap> sprite_;
};

}  // namespace rm
