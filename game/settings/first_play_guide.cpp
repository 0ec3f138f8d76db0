/*
 * Shows a list of hints one after another, moving an outline and a text card to the control each
 * hint is about. start decides whether the guide runs at all; after that update looks up the
 * current step's target every frame, waits while there is none, and otherwise places the card,
 * fades it and calls next when it has faded out. step_ drives all of it: -1 means there is nothing
 * to do.
 */
#include "game/settings/first_play_guide.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/kit/virtual_joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_group_alpha.h"
#include "engine/ui/ui_system.h"
#include "game/level/game_play_ui_controller.h"
#include "game/player/press_button.h"
#include "game/settings/settings_service.h"

namespace rm {

namespace {
constexpr float kFadeSeconds = 0.35f;
}

std::vector<FirstPlayGuide::Step> levelGuideSteps() {
    return {{{"joystick1", "joystick2"}, "Drag the stick to drive or walk"},
            {{"horizontalTouch"}, "Slide along this strip to turn"},
            {{"OnRoboFireDown", "OnCarFireDown"}, "FIRE shoots your guns"},
            {{"RoboFireBtn"}, "CANNON fires a heavy shot"},
            {{"OncarClick", "OnCarClick", "OnRoboClick", "OnRoboClick2"}, "Transform between robot and car"},
            {{"remainiingEnemies"}, "Destroy this many enemies to win"},
            {{"timeText"}, "Finish before the clock runs out"}};
}

// When the guide was shown before or has no steps, step_ keeps its -1 and the object switches
// itself off.
void FirstPlayGuide::start() {
    PlayerSettingsService& service = PlayerSettingsService::install(engine());
    if (service.settings().guideShown || steps.empty()) {
        gameObject().setActive(false);
        return;
    }
    step_ = 0;
    // done compares against this value to see that the player has transformed since the step
    // began.
    formAtStart_ = GamePlayUIController::check;
    card->setActive(false);
    frame->setActive(false);
}

// The order of the names is their priority. The visibility test lets one step list the buttons of
// both forms and pick the one on show.
GameObject* FirstPlayGuide::shownTarget() {
    for (const std::string& name : steps.at(static_cast<size_t>(step_)).targets)
        if (GameObject* o = engine().world().find(name); o && UiSystem::of(engine()).visible(*o)) return o;
    return nullptr;
}

// The kind of control decides what counts as done. A plain Button is judged by the change of form,
// not by its click. Targets that match no case, such as a text line, give false, so their hints
// end by hintSeconds alone.
bool FirstPlayGuide::done(GameObject& target) {
    if (auto* stick = target.getComponent<VirtualJoystick>()) return stick->x() != 0 || stick->y() != 0;
    if (target.name() == "horizontalTouch") return engine().input().axis("horizontalTouch") != 0;
    if (auto* press = target.getComponent<PressButton>()) return press->pressed();
    if (target.getComponent<Button>()) return GamePlayUIController::check != formAtStart_;
    return false;
}

// Stored once the first hint is on screen: a level that reloads before any hint showed (a
// repaired "LevelNo") still gets the guide.
void FirstPlayGuide::markShown() {
    PlayerSettingsService& service = PlayerSettingsService::install(engine());
    PlayerSettings s = service.settings();
    s.guideShown = true;
    service.change(s);
}

void FirstPlayGuide::next() {
    ++step_;
    shownFor_ = waitedFor_ = 0;
    fadingOut_ = false;
    formAtStart_ = GamePlayUIController::check;
    if (step_ >= static_cast<int>(steps.size())) {
        // Going past the last step ends the guide for good in this scene, as update returns at
        // once on -1.
        step_ = -1;
        gameObject().setActive(false);
    }
}

void FirstPlayGuide::update() {
    if (step_ < 0) return;
    float dt = engine().time().deltaTime;  // stands still while the game is paused
    GameObject* target = shownTarget();
    auto& alpha = gameObject().requireComponent<UiGroupAlpha>();
    if (!target) {
        card->setActive(false);
        frame->setActive(false);
        // Only next clears the two timers, so the waits of a control that comes and goes add up,
        // and a hint that returns continues its shown time.
        waitedFor_ += dt;
        if (waitedFor_ >= waitSeconds) next();
        return;
    }
    UiSystem& ui = UiSystem::of(engine());
    float scale = ui.scaleOf(*target);
    Rect r = ui.screenRect(*target);
    auto& frameRect = frame->requireComponent<RectTransform>();
    // Screen pixels are divided by the scale to get canvas units. The outline stands 12 units out
    // on each side: a left edge at 300 pixels with scale 1.5 is 200 units, so the frame starts at
    // 188.
    frameRect.setRect({0, 0}, {0, 0}, r.min / scale - glm::vec2(12), r.size / scale + glm::vec2(24));
    // The card sits beside the control, on the side with more room.
    float canvasW = static_cast<float>(engine().screen().width) / scale;
    glm::vec2 centre = r.center() / scale;
    glm::vec2 cardSize{620, 130};
    // The card stays 20 units inside the canvas sides. Below the middle (540 of 1080) it goes
    // above the control: a top edge at 800 puts the card at 640.
    glm::vec2 at{std::clamp(centre.x - cardSize.x / 2, 20.0f, canvasW - cardSize.x - 20),
                 centre.y > 540 ? r.min.y / scale - cardSize.y - 30 : (r.min.y + r.size.y) / scale + 30};
    card->requireComponent<RectTransform>().setRect({0, 0}, {0, 0}, at, cardSize);
    hintText->setText(steps.at(static_cast<size_t>(step_)).text);
    // This has to come before the card is activated, because the inactive card is what tells that
    // the hint is only now appearing.
    if (!card->activeSelf() && step_ == 0) markShown();
    card->setActive(true);
    frame->setActive(true);

    shownFor_ += dt;
    // Once set, the flag stays until next, so letting go of the control does not bring the hint
    // back.
    if (!fadingOut_ && (done(*target) || shownFor_ >= hintSeconds)) fadingOut_ = true;
    fade_ = fadingOut_ ? std::max(0.0f, fade_ - dt / kFadeSeconds) : std::min(1.0f, fade_ + dt / kFadeSeconds);
    alpha.alpha = fade_;
    if (fadingOut_ && fade_ <= 0) next();
}

}  // namespace rm
