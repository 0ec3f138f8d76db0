/*
 * Plays finger taps by queueing touch events and running frames. tapAt does the work; the
 * tapObject overloads look up a visible object's centre and hand it over. Each tap runs the engine
 * for two whole frames, so everything else that is updated per frame advances too.
 */
#include "engine/ui/tap.h"

#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"

namespace rm {

namespace {
// Far above real finger ids, so a scripted tap never merges with a held finger.
int nextTapId = 1 << 20;
}

glm::vec2 referenceToPixel(const Screen& screen, glm::vec2 reference) {
    return reference * (static_cast<float>(screen.height) / 1080.0f);
}

void tapAt(Engine& engine, glm::vec2 pixel) {
    int id = nextTapId++;
    engine.input().queueTouchDown(id, pixel);
    // The press gets a frame of its own, so down and up are not handled together.
    engine.runFrames(1);
    engine.input().queueTouchUp(id, pixel);
    engine.runFrames(1);
}

bool tapObject(Engine& engine, GameObject& object) {
    UiSystem* ui = engine.findService<UiSystem>();
    if (!ui || !ui->visible(object)) return false;
    tapAt(engine, ui->screenRect(object).center());
    return true;
}

bool tapObject(Engine& engine, const std::string& name) {
    UiSystem* ui = engine.findService<UiSystem>();
    if (!ui) return false;
    for (const auto& object : engine.world().objects()) {
        if (object->name() == name && ui->visible(*object)) return tapObject(engine, *object);
    }
    return false;
}

}  // namespace rm
