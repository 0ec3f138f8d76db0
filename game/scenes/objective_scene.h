#pragma once
namespace rm {
class Engine;
/// Builds "Objective_Scene": the mission briefing that types the level's objective, with its OK
/// button, fade and loading panels.
void buildObjectiveScene(Engine& engine);
}  // namespace rm
