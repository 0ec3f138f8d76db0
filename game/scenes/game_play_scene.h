#pragma once
namespace rm {
class Engine;
/// Builds "Game_Play": the level controller and timer, the HUD, the main camera with its music,
/// the player's robot, ten level content groups with their start points, and the kill zone.
void buildGamePlayScene(Engine& engine);
}  // namespace rm
