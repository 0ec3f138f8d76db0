#pragma once
// Game-wide statics live on their owner classes and outlive scene loads. This puts every one of
// them back to its value at the start of a run (a fresh run, or between tests).
namespace rm {

/// Resets every game-wide static to its initial value.
void resetGameStatics();

}  // namespace rm
