#pragma once
namespace rm {
class Engine;
/// Builds "Start_menu": the title over the showroom, the XP badge, Play, the three web links,
/// the exit confirmation and the loading overlay.
void buildStartMenuScene(Engine& engine);
}  // namespace rm
