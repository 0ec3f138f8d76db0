/*
 * Turns the names, button indices and reference coordinates of a script into window pixels or
 * label text, by asking the engine's world and UI system. Tap lookups pass over objects that are
 * hidden or being destroyed, while the label lookup also accepts inactive ones. A failed lookup
 * gives an empty optional, so the caller decides what that means.
 */
#include "engine/script/ui_targets.h"

#include "engine/core/engine.h"
#include <algorithm>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/tap.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_system.h"

namespace rm {

std::optional<glm::vec2> uiCentreOf(Engine& engine, const std::string& name) {
    auto* ui = engine.findService<UiSystem>();
    if (!ui) return std::nullopt;
    // The first object of that name that a player could see, skipping hidden namesakes.
    for (const auto& object : engine.world().objects())
        if (object->name() == name && !object->destroying() && ui->visible(*object))
            return ui->screenRect(*object).center();
    return std::nullopt;
}

std::optional<glm::vec2> anyButtonCentre(Engine& engine, unsigned long long n, const std::vector<std::string>& except) {
    auto* ui = engine.findService<UiSystem>();
    if (!ui) return std::nullopt;
    std::vector<GameObject*> buttons;
    for (const auto& object : engine.world().objects()) {
        if (object->destroying() || !ui->visible(*object)) continue;
        if (std::find(except.begin(), except.end(), object->name()) != except.end()) continue;
        auto* button = object->getComponent<Button>();
        if (button && button->interactable && button->enabled()) buttons.push_back(object.get());
    }
    // Besides reporting that nothing can be tapped, this keeps the modulo below from dividing by
    // zero. With three buttons, n = 7 picks index 1, the second in world order.
    if (buttons.empty()) return std::nullopt;
    return ui->screenRect(*buttons[n % buttons.size()]).center();
}

glm::vec2 referenceToPixels(Engine& engine, glm::vec2 reference) {
    return referenceToPixel(engine.screen(), reference);
}

std::optional<std::string> labelTextOf(Engine& engine, const std::string& name) {
    GameObject* object = engine.world().findIncludingInactive(name);
    if (!object) return std::nullopt;
    auto* label = object->getComponent<TextLabel>();
    if (!label) return std::nullopt;
    return label->text();
}

}  // namespace rm
