#pragma once
// One run of the game: data directory, log, engine and its systems, the scene list, the frame
// loop, and the optional UI script, screenshot and autopilot.
#include "app/command_line.h"

namespace rm {

/// Plays until the window closes, the frame count or the script ends. Returns the exit status:
/// 0 done, 1 unusable data directory or log file, 2 a bad script.
int runGameSession(const AppOptions& options);

}  // namespace rm
