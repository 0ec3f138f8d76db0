#include "engine/ui/canvas.h"

#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"

namespace rm {

namespace {
uint64_t nextCanvasSerial = 1;
}

float Canvas::scaleFor(const Screen& screen) const {
    float reference = referenceResolution.y > 0 ? referenceResolution.y : 1080.0f;
    return static_cast<float>(screen.height) / reference;
}

void Canvas::awake() { serial_ = nextCanvasSerial++; }

void Canvas::onEnable() {
    if (UiSystem* ui = engine().findService<UiSystem>()) ui->registerCanvas(*this);
}

void Canvas::onDisable() {
    if (UiSystem* ui = engine().findService<UiSystem>()) ui->unregisterCanvas(*this);
}

}  // namespace rm
