#pragma once
namespace rm {
class Engine;
/// Builds "Level_Selection": the mission list, one panel of level buttons per mission, the back
/// button and the loading overlay.
void buildLevelSelectionScene(Engine& engine);
}  // namespace rm
