#pragma once
// Who drives the frames: a plain loop on the desktop, the browser's animation frame on the web.
#include <functional>
#include <optional>

namespace rm {

class Engine;

/// One frame of the session; an exit status ends the loop, nullopt asks for another frame.
using FrameStep = std::function<std::optional<int>()>;
/// Runs once after the last frame with the status the step returned; gives the final status.
using FrameFinish = std::function<int(int)>;

/// Runs `step` frame after frame until it returns a status, then `finish`. On the desktop it
/// returns finish's status. In the browser it hands the frames to the page and never returns:
/// the caller's locals stay alive for the life of the page.
int runFrameLoop(Engine& engine, FrameStep step, FrameFinish finish);

}  // namespace rm
