/*
 * Moves a highlight between buttons with a gamepad and presses them. Each afterInput call rebuilds
 * the list of candidates, looks for the remembered button in it, applies one D-pad step or an A
 * press, then stores the outcome and passes its rect to the UiSystem. Because the list is rebuilt,
 * a button that stops being interactable drops out of focus by itself.
 */
#include "engine/ui/ui_focus.h"

#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"

namespace rm {

namespace {

struct Candidate {
    Button* button;
    Rect rect;
};

// The interactable buttons of the top-most canvas that has any: a panel drawn over a menu keeps
// the focus inside it.
std::vector<Candidate> candidates(Engine& engine) {
    std::vector<UiSystem::TargetRect> targets = UiSystem::of(engine).touchTargets(engine);
    // The first pass finds the highest layer with an interactable button and the second collects
    // that layer's buttons. With none, top stays -1 and the list comes back empty.
    int top = -1;
    for (const auto& t : targets)
        if (auto* b = dynamic_cast<Button*>(t.target); b && b->interactable) top = std::max(top, t.layer);
    std::vector<Candidate> out;
    for (const auto& t : targets)
        if (auto* b = dynamic_cast<Button*>(t.target); b && b->interactable && t.layer == top)
            out.push_back({b, t.rect});
    return out;
}

// The nearest candidate in the direction, favouring those straight ahead.
const Candidate* step(const std::vector<Candidate>& all, const Candidate& from, glm::vec2 dir) {
    const Candidate* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Candidate& c : all) {
        if (c.button == from.button) continue;
        glm::vec2 d = c.rect.center() - from.rect.center();
        float ahead = glm::dot(d, dir);
        // Buttons behind or level with the start are skipped; the margin of one pixel keeps tiny
        // offsets between aligned buttons from counting as ahead.
        if (ahead <= 1.0f) continue;
        float aside = std::fabs(d.x * dir.y - d.y * dir.x);
        // The cross product with the unit direction is the sideways distance, and it costs double.
        // Going right, a button 100 ahead and 60 aside scores 100 + 120 = 220 and loses to one 200
        // straight ahead.
        float score = ahead + 2.0f * aside;
        if (score < bestScore) {
            bestScore = score;
            best = &c;
        }
    }
    return best;
}

}  // namespace

UiFocus& UiFocus::install(Engine& engine) {
    if (UiFocus* existing = find(engine)) return *existing;
    // afterInput fetches the UiSystem without checking for it, so it has to be installed first.
    UiSystem::install(engine);
    UiFocus& focus = engine.provide<UiFocus>(std::make_unique<UiFocus>());
    focus.engine_ = &engine;
    engine.addSystem(&focus);
    return focus;
}

UiFocus* UiFocus::find(Engine& engine) { return engine.findService<UiFocus>(); }

UiFocus::~UiFocus() {
    // The engine was given a plain pointer to this object, which must be withdrawn before the
    // object goes away.
    if (engine_) engine_->removeSystem(this);
}

Button* UiFocus::focused() const {
    // The button may have been destroyed since the last call, so the pointer is given out only
    // while its handle is alive.
    return focusedPtr_ && ObjectTable::isAlive(focused_) ? focusedPtr_ : nullptr;
}

void UiFocus::afterInput(Engine& engine) {
    UiSystem& ui = UiSystem::of(engine);
    Input& input = engine.input();
    // In menus B and Back are the back key; it is seen released in the next frame.
    if (!suspended_ && (input.padButtonDown(PadButton::B) || input.padButtonDown(PadButton::Back))) {
        input.queueKey(Key::Escape, true);
        input.queueKey(Key::Escape, false);
    }
    if (suspended_ || !input.padInUse()) {
        ui.setHighlight(std::nullopt);
        // Suspending with the pad in use hides the highlight but remembers the button, so focus
        // can resume there; when the pad is no longer in use, it is forgotten.
        if (!input.padInUse()) focusedPtr_ = nullptr;
        return;
    }
    std::vector<Candidate> all = candidates(engine);
    const Candidate* current = nullptr;
    for (const Candidate& c : all)
        if (c.button == focused()) current = &c;

    glm::vec2 dir(0);
    // Later tests overwrite earlier ones, so two presses in one frame still make a single straight
    // step.
    if (input.padButtonDown(PadButton::DpadUp)) dir = {0, -1};
    if (input.padButtonDown(PadButton::DpadDown)) dir = {0, 1};
    if (input.padButtonDown(PadButton::DpadLeft)) dir = {-1, 0};
    if (input.padButtonDown(PadButton::DpadRight)) dir = {1, 0};
    if (!current && !all.empty() && (dir != glm::vec2(0) || input.padButtonDown(PadButton::A))) {
        // The first press only shows where the focus is: the button nearest the top-left corner.
        current = &all.front();
        // The sum of x and y ranks the corners: (100, 50) gives 150 and beats (20, 200) with 220.
        for (const Candidate& c : all)
            if (c.rect.min.y + c.rect.min.x < current->rect.min.y + current->rect.min.x) current = &c;
    } else if (current && dir != glm::vec2(0)) {
        // With no button that way, step returns nullptr and the focus stays put.
        if (const Candidate* next = step(all, *current, dir)) current = next;
    } else if (current && input.padButtonDown(PadButton::A)) {
        current->button->onClick.raise();
    }
    focusedPtr_ = current ? current->button : nullptr;
    focused_ = current ? current->button->handle() : Handle{};
    ui.setHighlight(current ? std::optional<Rect>(current->rect) : std::nullopt);
}

}  // namespace rm
