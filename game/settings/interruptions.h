#pragma once
// What an interruption (focus lost, minimised, sent to the background) does to a level: a level
// in play pauses exactly as its pause button does, so both HUDs take their pause step, the pause
// panel shows and the clock stops. A level already frozen (paused, a result panel or a
// full-screen ad up: the time scale is 0) or showing any panel is left as it is.
namespace rm {

class Engine;

/// Presses the level's pause button when a level is in play; true when it did.
bool pauseRunningLevel(Engine& engine);

}  // namespace rm
