#include "engine/script/ui_targets.h"

#include "engine/core/engine.h"
#include "engine/ui/tap.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_system.h"

namespace rm {

std::optional<glm::vec2> uiCentreOf(Engine& engine, const std::string& name) {
    GameObject* object = engine.world().find(name);
    auto* ui = engine.findService<UiSystem>();
    if (!object || !ui || !ui->visible(*object)) return std::nullopt;
    return ui->screenRect(*object).center();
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
