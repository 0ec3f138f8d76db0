/*
 * Keeps one focus flag per engine, created on first request, and turns repeated reports into a
 * single change event.
 */
#include "engine/platform/app_focus.h"

#include "engine/core/engine.h"

namespace rm {

AppFocus& AppFocus::of(Engine& engine) {
    if (AppFocus* existing = engine.findService<AppFocus>()) return *existing;
    return engine.provide<AppFocus>(std::make_unique<AppFocus>());
}

void AppFocus::report(bool focused) {
    if (focused == focused_) return;
    // Stored before the event is raised, so a listener that asks focused() gets the new state.
    focused_ = focused;
    changed.raise(focused);
}

}  // namespace rm
