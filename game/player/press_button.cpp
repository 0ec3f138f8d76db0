#include "game/player/press_button.h"

#include "engine/input/input.h"
#include "engine/ui/image.h"

namespace rm {

void PressButton::touchFrame(Engine&, const Touch* touch, const Rect&, float) {
    if (touch && touch->phase == TouchPhase::Began && !pressed_) {
        pressed_ = true;
        tint();
        onDown.raise();
    } else if (pressed_ && (!touch || touch->phase == TouchPhase::Ended)) {
        pressed_ = false;
        tint();
        onUp.raise();
    }
}

// Hidden mid-press (the heavy-fire button hides itself on a shot): the release never comes.
void PressButton::touchReset() {
    pressed_ = false;
    tint();
}

void PressButton::tint() {
    if (Image* image = gameObject().getComponent<Image>()) image->setTint(pressed_ ? pressedColor : normalColor);
}

}  // namespace rm
