/*
 * Turns the touch given to touchFrame into a pressed look and a click: sliding off the rect drops
 * the look, sliding back restores it, a null touch clears it, and each path ends by retinting the
 * Image.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"

namespace rm {

void Button::touchFrame(Engine&, const Touch* touch, const Rect& rect, float) {
    bool over = touch && rect.contains(touch->position);
    if (touch && touch->phase == TouchPhase::Ended) {
        pressed_ = false;
        if (over && interactable) onClick.raise();
    } else {
        pressed_ = over && interactable;
    }
    applyTint();
}

void Button::touchReset() {
    pressed_ = false;
    applyTint();
}

void Button::onEnable() { applyTint(); }

void Button::applyTint() {
    if (Image* image = gameObject().getComponent<Image>())
        image->setTint(!interactable ? disabledColor : pressed_ ? pressedColor : normalColor);
}

}  // namespace rm
