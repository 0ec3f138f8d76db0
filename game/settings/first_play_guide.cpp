#include "game/settings/first_play_guide.h"

#include <algorithm>

#include "engine/ads/modal_hold.h"
#include "engine/core/engine.h"
#include "engine/kit/virtual_joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_group_alpha.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_system.h"
#include "game/level/game_play_ui_controller.h"
#include "game/player/press_button.h"
#include "game/settings/settings_service.h"

namespace rm {

namespace {

constexpr float kFadeSeconds = 0.35f;
constexpr float kPlaySeconds = 2.0f;  // of live play between one hint and the next
const glm::vec2 kCardSize{620, 130};
constexpr float kScreenMargin = 20;

bool anyChildActive(GameObject& group) {
    Transform& t = group.transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (t.child(i).gameObject().activeSelf()) return true;
    return false;
}

bool isUnder(const GameObject& object, const GameObject& root) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

float overlapArea(const Rect& a, const Rect& b) {
    glm::vec2 lo = glm::max(a.min, b.min), hi = glm::min(a.max(), b.max());
    return std::max(0.0f, hi.x - lo.x) * std::max(0.0f, hi.y - lo.y);
}

}  // namespace

bool guideHoldsLevel(Engine& engine) {
    const FirstPlayGuide* guide = engine.world().findObjectOfType<FirstPlayGuide>();
    return guide && guide->holding();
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
    playFor_ = kPlaySeconds;
    fadingOut_ = false;
    formAtStart_ = GamePlayUIController::check;
    if (step_ >= static_cast<int>(steps.size())) {
        step_ = -1;
        hold(false);
        gameObject().setActive(false);
    }
}

// A panel, the settings or a full-screen ad owns the screen: the card must not draw over it.
bool FirstPlayGuide::screenTaken() {
    if (GameObject* p = panels.tryGet(); p && anyChildActive(*p)) return true;
    if (const auto* hold = engine().findService<ads::ModalHold>(); hold && hold->held()) return true;
    PlayerSettingsService* settings = PlayerSettingsService::find(engine());
    return settings && settings->screenOpen();
}

void FirstPlayGuide::hide() {
    card->setActive(false);
    frame->setActive(false);
}

// The hold is the level's time scale: 0 while a card is up. Whoever else stops the level (the
// pause button, an ad) takes the hold over, so it is only given back while nothing else holds.
void FirstPlayGuide::hold(bool on) {
    if (on == holding_) return;
    holding_ = on;
    float& scale = engine().time().timeScale;
    if (on)
        scale = 0;
    else if (!screenTaken() && scale == 0)
        scale = 1;
}

void FirstPlayGuide::onDisable() { hold(false); }

// The frame goes round the control; the card goes beside it where it covers no control, label or
// banner on show, else where it covers the least.
void FirstPlayGuide::place(GameObject& target) {
    UiSystem& ui = UiSystem::of(engine());
    const float scale = ui.scaleOf(target);
    const Rect r{ui.screenRect(target).min / scale, ui.screenRect(target).size / scale};
    frame->requireComponent<RectTransform>().setRect({0, 0}, {0, 0}, r.min - glm::vec2(12), r.size + glm::vec2(24));
    // The card is placed afresh only when the hint, its control's place or the window changes.
    const glm::vec4 placedFor{r.min, r.size};
    const glm::ivec2 window{engine().screen().width, engine().screen().height};
    if (placedStep_ == step_ && placedFor_ == placedFor && placedWindow_ == window) return;
    placedStep_ = step_;
    placedFor_ = placedFor;
    placedWindow_ = window;

    std::vector<Rect> keepClear;
    for (const LayoutItem& item : layoutItems(engine()))
        if (!isUnder(*item.object, gameObject())) keepClear.push_back(item.rect);
    if (GameObject* slot = engine().world().find("BannerSlot"); slot && ui.visible(*slot))
        keepClear.push_back(Rect{ui.screenRect(*slot).min / scale, ui.screenRect(*slot).size / scale});

    const float canvasW = static_cast<float>(engine().screen().width) / scale;
    const glm::vec2 most = glm::vec2(canvasW, 1080) - kCardSize - kScreenMargin;
    const glm::vec2 wanted{r.center().x - kCardSize.x / 2, r.min.y - kCardSize.y - 30};
    // Every spot of a coarse grid over the screen: the clear one nearest the control, else the
    // one that covers least.
    glm::vec2 best = glm::clamp(wanted, glm::vec2(kScreenMargin), most);
    float bestCover = -1, bestDistance = 0;
    for (float y = kScreenMargin; y <= most.y; y += 10)
        for (float x = kScreenMargin; x <= most.x; x += 20) {
            const Rect card{glm::vec2(x, y) - glm::vec2(8), kCardSize + glm::vec2(16)};
            float cover = overlapArea(card, r);
            for (const Rect& other : keepClear) cover += overlapArea(card, other);
            const float distance = glm::distance(glm::vec2(x, y) + kCardSize / 2.0f, r.center());
            if (bestCover < 0 || cover < bestCover || (cover == bestCover && distance < bestDistance)) {
                best = {x, y};
                bestCover = cover;
                bestDistance = distance;
            }
        }
    card->requireComponent<RectTransform>().setRect({0, 0}, {0, 0}, best, kCardSize);
}

void FirstPlayGuide::update() {
    if (step_ < 0) return;
    if (screenTaken()) {
        hold(false);
        hide();
        return;
    }
    // Between hints the level runs, so what the player just did shows.
    const float dt = static_cast<float>(engine().time().unscaledDeltaTime);
    if (playFor_ > 0) {
        hold(false);
        hide();
        playFor_ -= dt;
        return;
    }
    GameObject* target = shownTarget();
    auto& alpha = gameObject().requireComponent<UiGroupAlpha>();
    if (!target) {
        hold(false);
        hide();
        waitedFor_ += engine().time().deltaTime;
        if (waitedFor_ >= waitSeconds) next();
        return;
    }
    place(*target);
    hintText->setText(steps.at(static_cast<size_t>(step_)).text);
    if (!card->activeSelf() && step_ == 0) markShown();
    card->setActive(true);
    frame->setActive(true);

    // The level stands still under the card, and runs again once it starts to fade: the guide's
    // own clock is the real one.
    shownFor_ += dt;
    if (!fadingOut_ && (done(*target) || shownFor_ >= hintSeconds)) fadingOut_ = true;
    hold(!fadingOut_);
    fade_ = fadingOut_ ? std::max(0.0f, fade_ - dt / kFadeSeconds) : std::min(1.0f, fade_ + dt / kFadeSeconds);
    alpha.alpha = fade_;
    if (fadingOut_ && fade_ <= 0) next();
}

}  // namespace rm
