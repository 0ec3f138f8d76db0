#pragma once
// Whether the player is looking at the game: the window has focus and the app is in the
// foreground. The shell reports what the platform says (focus lost or gained, minimised,
// restored, sent to the background or brought back), UI scripts report the same way, and game
// code listens to `changed`. Main thread only.
#include "engine/core/event.h"

namespace rm {

class Engine;

/// The app's focus, as a service.
class AppFocus {
public:
    /// The engine's AppFocus, provided on first use (focused).
    static AppFocus& of(Engine& engine);

    /// Records the platform's report; raises `changed` only when the state differs.
    void report(bool focused);
    /// True unless the last report was a loss.
    bool focused() const { return focused_; }

    /// Raised with the new state, through the dispatcher, at the moment of the report.
    Event<bool> changed{"AppFocus.changed"};

private:
    bool focused_ = true;
};

}  // namespace rm
