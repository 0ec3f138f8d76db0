/*
 * Records where the HUD put its controls when the level starts, then places them afresh from those
 * records whenever the player's settings change, so repeated changes never build up on each other.
 * start() fills the records and subscribes applyLayout() to the settings service; onDestroy() ends
 * that subscription. On each frame update() asks playing() whether the level is in play, and with
 * that one answer suspends menu focus, fades the controls for a pad and lets drivePad() press them
 * through their own click and press events.
 */
#include "game/settings/hud_control_settings.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/kit/touch_axis_strip.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_focus.h"
#include "engine/ui/ui_group_alpha.h"
#include "engine/ui/ui_system.h"
#include "game/player/press_button.h"
#include "game/settings/control_layout.h"
#include "game/settings/first_play_guide.h"
#include "game/settings/settings_service.h"

namespace rm {

namespace {

// How fast the controls fade out for a pad and back for a finger, alpha per real second.
constexpr float kFadeRate = 3.0f;
// The canvas's reference height (its width follows the screen's aspect).
constexpr float kReferenceHeight = 1080.0f;

// Which form shows a control group: both, the robot's (1) or the car's (2).
int formOf(const std::string& group) {
    if (group == "roboControls") return 1;
    if (group == "CarControls") return 2;
    return 0;
}

bool shown(Engine& engine, GameObject* object) {
    return object && UiSystem::of(engine).visible(*object);
}

// The first of the named objects that is on show.
GameObject* firstShown(Engine& engine, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (GameObject* o = engine.world().find(name); shown(engine, o)) return o;
    return nullptr;
}

// Raises the button's own click event, so the pad runs the same handlers as the button itself.
// Only the first name on show is tried: if that one is not interactable, nothing happens.
void click(Engine& engine, std::initializer_list<const char*> names) {
    if (GameObject* o = firstShown(engine, names))
        if (Button* b = o->getComponent<Button>(); b && b->interactable) b->onClick.raise();
}

}  // namespace

void HudControlSettings::start() {
    for (const auto& group : fadeGroups) {
        GameObject& g = group.get();
        // An existing fade component is reused, and update() overwrites its alpha every frame.
        UiGroupAlpha* fade = g.getComponent<UiGroupAlpha>();
        fades_.emplace_back("fade", fade ? fade : &g.addComponent<UiGroupAlpha>());
    }
    for (const auto& group : fixedGroups) {
        Transform& t = group->transform();
        for (int i = 0; i < t.childCount(); ++i) {
            const RectTransform* rt = t.child(i).gameObject().getComponent<RectTransform>();
            // A ControlPlace has room for one anchor point, so an item whose two anchors differ
            // cannot be described by it and is left out.
            if (rt && rt->anchorMin == rt->anchorMax)
                fixedItems_.push_back({rt->anchorMin, rt->pivot, rt->anchoredPosition, rt->sizeDelta, ControlPlace::kFixed});
        }
    }
    for (const auto& group : layoutGroups) {
        GameObject& g = group.get();
        Transform& t = g.transform();
        for (int i = 0; i < t.childCount(); ++i) {
            RectTransform* rt = t.child(i).gameObject().getComponent<RectTransform>();
            if (!rt || rt->anchorMin != rt->anchorMax) continue;  // stretched areas keep their place
            Placed p;
            p.rect = rt;
            // Must be read before the first applyLayout(). Taken later, it would hold an already
            // scaled control, and a size of 120 % applied twice would give 144 %.
            p.place = {rt->anchorMin, rt->pivot, rt->anchoredPosition, rt->sizeDelta, formOf(g.name())};
            placed_.push_back(p);
        }
    }
    PlayerSettingsService& service = PlayerSettingsService::install(engine());
    // The callback captures a bare this, so it must not outlive the component.
    subscription_ = service.changed.subscribe([this] { applyLayout(); });
    applyLayout();
}

void HudControlSettings::onDisable() {
    // Menus after the level get their pad focus back.
    if (UiFocus* focus = UiFocus::find(engine())) focus->setSuspended(false);
}

void HudControlSettings::onDestroy() {
    if (PlayerSettingsService* service = PlayerSettingsService::find(engine()))
        service->changed.unsubscribe(subscription_);
}

void HudControlSettings::applyLayout() {
    const PlayerSettings& s = PlayerSettingsService::install(engine()).settings();
    std::vector<ControlPlace> places = fixedItems_;
    for (const Placed& p : placed_) places.push_back(p.place);
    const Screen& screen = engine().screen();
    // A 1280x720 window gives 1080 * 1280 / 720 = 1920 units. Without a height the width is that
    // of a 16:9 screen, also 1920.
    float canvasWidth = screen.height > 0 ? kReferenceHeight * screen.width / screen.height : kReferenceHeight * 16 / 9;
    // Fixed items take part in the fit but are not moved. A button size of 130 asks for 1.3, and
    // scale_ keeps what was granted.
    scale_ = fittingScale(places, s.buttonSize / 100.0f, s.leftHanded, canvasWidth);
    for (Placed& p : placed_) {
        RectTransform* rt = p.rect.tryGet();
        if (!rt) continue;
        ControlPlace now = transformControl(p.place, scale_, s.leftHanded);
        rt->setRect(now.anchor, now.pivot, now.position, now.size);
    }
    for (TouchAxisStrip* strip : engine().world().findObjectsOfType<TouchAxisStrip>())
        strip->sensitivity = s.turnSensitivity / 100.0f;
}

// The guide also stops time, yet that counts as play: some hints end when the player uses the
// control, and the pad must be able to do that.
bool HudControlSettings::playing() {
    if (engine().time().timeScale == 0 && !guideHoldsLevel(engine())) return false;
    GameObject* panels = allPanels.tryGet();
    if (!panels) return true;
    Transform& t = panels->transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (t.child(i).gameObject().activeSelf()) return false;
    return true;
}

void HudControlSettings::update() {
    const Input& in = engine().input();
    bool inPlay = playing();
    if (UiFocus* focus = UiFocus::find(engine())) focus->setSuspended(inPlay);
    float target = in.padInUse() && inPlay ? 0.0f : 1.0f;
    float step = kFadeRate * static_cast<float>(engine().time().unscaledDeltaTime);
    // min and max stop the fade exactly on its target. At 3 per second a full fade takes a third
    // of a second, in real time, so it also runs while the level is held.
    padFade_ = padFade_ < target ? std::min(target, padFade_ + step) : std::max(target, padFade_ - step);
    float opacity = PlayerSettingsService::install(engine()).settings().controlsOpacity / 100.0f;
    for (const auto& fade : fades_)
        if (UiGroupAlpha* a = fade.tryGet()) a->alpha = opacity * padFade_;
    if (inPlay) drivePad();
}

void HudControlSettings::drivePad() {
    Engine& e = engine();
    const Input& in = e.input();
    if (in.padButtonDown(PadButton::Start)) {
        // Pausing ends the pad's work for this frame, so a fire button pressed together with Start
        // does not go down.
        click(e, {"OnButtonPause"});
        return;
    }
    if (in.padButtonDown(PadButton::Y)) click(e, {"OncarClick", "OnCarClick", "OnRoboClick", "OnRoboClick2"});
    if (in.padButtonDown(PadButton::X)) click(e, {"OnCamera"});
    hold(heldFire_, PadButton::A, {"OnRoboFireDown", "OnCarFireDown"});
    hold(heldCannon_, PadButton::B, {"RoboFireBtn"});
}

// held remembers which button got the press, so the release goes to that same one even if the form
// has changed since and another of the names is now on show.
void HudControlSettings::hold(Ref<PressButton>& held, PadButton pad, std::initializer_list<const char*> names) {
    const Input& in = engine().input();
    if (in.padButtonDown(pad)) {
        GameObject* o = firstShown(engine(), names);
        if (PressButton* b = o ? o->getComponent<PressButton>() : nullptr) {
            held = b;
            b->onDown.raise();
        }
    } else if (!in.padButton(pad) && held.tryGet()) {
        // Reached by testing that the pad button is not down, rather than the moment it came up: a
        // release during a pause is still answered once play resumes.
        held->onUp.raise();
        held = nullptr;
    }
}

}  // namespace rm
