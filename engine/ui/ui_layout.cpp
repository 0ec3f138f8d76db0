/*
 * Reduces the placements reported by the UiSystem to the widgets a player can tap or read, then
 * prints them one per line. layoutItems classes an object as a button if it has a qualifying touch
 * target, otherwise as a label if its text shows, and links each label to the nearest tappable
 * ancestor. Objects that are neither are dropped.
 */
#include "engine/ui/ui_layout.h"

#include <cmath>
#include <ostream>

#include "engine/core/engine.h"
#include "engine/ui/modal_panel.h"
#include "engine/ui/text_label.h"
#include "engine/ui/touch_blocker.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_touch_target.h"

namespace rm {

namespace {

// Modal backs are touch targets too, so they are filtered out by type. Without that a full-window
// back would be listed as a button and become the owner of the captions inside it.
const UiTouchTarget* touchTargetOf(const GameObject& object) {
    for (const auto& c : object.components())
        if (auto* t = dynamic_cast<const UiTouchTarget*>(c.get());
            t && !dynamic_cast<const ModalPanel*>(t) && !dynamic_cast<const TouchBlocker*>(t) &&
            t->isActiveAndEnabled() && t->acceptsTouch())
            return t;
    return nullptr;
}

const GameObject* touchTargetAbove(const GameObject& object) {
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        if (touchTargetOf(t->gameObject())) return &t->gameObject();
    return nullptr;
}

}  // namespace

std::vector<LayoutItem> layoutItems(Engine& engine) {
    std::vector<LayoutItem> items;
    UiSystem* ui = engine.findService<UiSystem>();
    if (!ui) return items;
    // At a height of 2160 the factor is 0.5, so a rect at x 400 with width 300 is listed at 200
    // with width 150. A zero height keeps pixels unscaled instead of dividing by zero.
    const float toReference = engine.screen().height > 0 ? 1080.0f / static_cast<float>(engine.screen().height) : 1;
    for (const UiSystem::Placed& p : ui->placements(engine)) {
        const bool button = touchTargetOf(*p.object) != nullptr;
        const TextLabel* label = p.object->getComponent<TextLabel>();
        const bool text = label && label->isActiveAndEnabled() && !label->text().empty() && label->color.a > 0;
        if (!button && !text) continue;
        LayoutItem item;
        item.object = p.object;
        item.name = p.object->name();
        item.rect = Rect{p.rect.min * toReference, p.rect.size * toReference};
        item.button = button;
        item.belowModal = p.belowModal;
        item.owner = button ? nullptr : touchTargetAbove(*p.object);
        items.push_back(std::move(item));
    }
    return items;
}

void writeLayout(std::ostream& out, const std::vector<LayoutItem>& items) {
    for (const LayoutItem& item : items)
        out << item.name << ' ' << std::lround(item.rect.min.x) << ' ' << std::lround(item.rect.min.y) << ' '
            << std::lround(item.rect.size.x) << ' ' << std::lround(item.rect.size.y) << ' '
            << (item.button ? "button" : "label") << '\n';
}

}  // namespace rm
