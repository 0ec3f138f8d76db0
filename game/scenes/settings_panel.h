#pragma once
// The settings screen's content: its own canvas above a scene's HUD, a card with four section
// tabs (sound, graphics, controls, privacy), Back, and the reset confirmation and consent question
// on canvases above it. Built hidden into the start menu, the main menu and the level (opened from
// the pause panel), and shown at once in the "Settings" scene.
#include <string>

namespace rm {

class Engine;
class SettingsScreen;
class World;

/// Builds the hidden screen; Back closes it, or loads `returnScene` when that is not empty.
SettingsScreen& buildSettingsPanel(World& world, const std::string& returnScene = "");
/// The "Settings" scene: the screen alone, open, returning to "Start_menu".
void buildSettingsScene(Engine& engine);

}  // namespace rm
