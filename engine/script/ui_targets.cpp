#include "engine/script/ui_targets.h"

#include "engine/core/engine.h"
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
