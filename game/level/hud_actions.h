#pragma once
// The rules both in-level HUDs follow the same way, kept in one place so the two cannot drift:
// pausing, resuming, restarting, the next level, the main menu, the lights and the tilt reset.
//
// A finished level never resumes: once a result panel is up (failure, win, time over, crash),
// pausing and resuming do nothing, so neither the pause panel nor the back key can set the time
// running again under a result.
#include <string>

namespace rm {

class Engine;
class GameObject;
class Transform;
class World;

namespace hud {

/// True while a result panel of the panel group is up (children 1 failure, 2 win, 3 time over,
/// 5 crash).
bool levelEnded(GameObject& allPanels);
/// Freezes the game and shows the pause panel (child 0). Does nothing and returns false once the
/// level has ended.
bool pause(Engine& engine, GameObject& allPanels);
/// Sets the time running and hides the pause panel. Does nothing and returns false once the
/// level has ended.
bool resume(Engine& engine, GameObject& allPanels);
/// Requests the briefing, which leads back into the level; the time scale is left to it.
void restart(Engine& engine);
/// Time scale 1, then the load of `menuScene`.
void toMenu(Engine& engine, const std::string& menuScene);
/// After level 10: the load of "Level_Selection" alone, and false. Otherwise the level after
/// `lvlNo` is unlocked (unlockLevelAfter); when it cannot be played (its file failed its checks)
/// time scale 1, the load of "Level_Selection" and false; else "LevelNo" + 1 (read afresh), every
/// panel hidden, time scale 1, the load of "Objective_Scene", and true: the caller then clicks and
/// refills health.
bool nextLevel(Engine& engine, GameObject& allPanels, int lvlNo);
/// Switches the lights of the object tagged "PlayerVan" (its child 0); `isPressed` flips, and
/// the first press switches them on.
void toggleVanLights(World& world, bool& isPressed);
/// Sets `target`'s local rotation to the Euler angles (x, y, 0), x and y being the raw quaternion
/// components of the HUD's own local rotation.
void resetTilt(const Transform& hud, GameObject& target);

}  // namespace hud
}  // namespace rm
