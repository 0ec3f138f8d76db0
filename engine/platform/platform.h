#pragma once
// Facts about the platform the game runs on, and leaving the app.

namespace rm {

class Engine;

/// Where the game runs: decides input hints and what quitting means.
enum class PlatformKind { Desktop, Handheld, Web };

/// Web under Emscripten, Handheld on Android and iOS, Desktop otherwise.
PlatformKind platformKind();
/// Ends the app after the current frame (on the web the page stays; the loop stops).
void quitApp(Engine& engine);

}  // namespace rm
