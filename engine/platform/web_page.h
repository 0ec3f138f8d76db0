#pragma once
// The browser build's ties to its page (web/shell.html): the persistent data directory, the
// page's absence (hidden, in the background, held in portrait) and the end of the game.
// Browser build only.
#include <functional>

namespace rm::web {

/// Where the page mounts the browser's persistent store (IndexedDB); the game's data directory.
inline constexpr const char* kPersistentDir = "/roadmorph";

/// Writes the data directory to the browser's store if any file in it changed since the last
/// write. Called after every frame, so each commit is on its way to disk within one frame.
void persistDataIfChanged();
/// Writes the data directory to the browser's store now.
void persistData();
/// Calls `handler(true)` when the player leaves the page (hidden tab, app in the background,
/// portrait) and `handler(false)` on return. Audio is muted while away.
void onAbsence(std::function<void(bool away)> handler);
/// Tells the page the game ended with that exit status.
void reportExit(int status);

}  // namespace rm::web
