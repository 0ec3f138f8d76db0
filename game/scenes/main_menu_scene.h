#pragma once
namespace rm {
class Engine;
/// Builds "Main_Menu": the cash badge, Play straight to level selection, more apps, feedback,
/// exit and its confirmation panel.
void buildMainMenuScene(Engine& engine);
}  // namespace rm
