/*
 * Derives the canvas scale, with 1080 units standing in for a reference height that is not
 * positive, and keeps the canvas registered with the UiSystem, when there is one, while enabled.
 */
#include "engine/ui/canvas.h"

#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"

namespace rm {

float Canvas::scaleFor(const Screen& screen) const {
    float reference = referenceResolution.y > 0 ? referenceResolution.y : 1080.0f;
    return static_cast<float>(screen.height) / reference;
}

void Canvas::awake() { serial_ = engine().objects().nextOrder(); }

void Canvas::onEnable() {
    if (UiSystem* ui = engine().findService<UiSystem>()) ui->registerCanvas(*this);
}

void Canvas::onDisable() {
    if (UiSystem* ui = engine().findService<UiSystem>()) ui->unregisterCanvas(*this);
}

}  // namespace rm
