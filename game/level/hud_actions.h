#pragma once
// Steps that both in-level HUDs take the same way, kept in one place so the two cannot drift.
namespace rm {

class Engine;
class GameObject;
class Transform;
class World;

namespace hud {

/// The next-level keys: "LevelOpen" + 1 when the level played is the highest unlocked one as last
/// read (`unLockedLvl`), then "LevelNo" + 1, both read afresh.
void raiseLevelKeys(Engine& engine, int lvlNo, int unLockedLvl);
/// Hides every child of the panel group.
void hideAllPanels(GameObject& allPanels);
/// Switches the lights of the object tagged "PlayerVan" (its child 0); `isPressed` flips, and
/// the first press switches them on.
void toggleVanLights(World& world, bool& isPressed);
/// Sets `target`'s local rotation to the Euler angles (x, y, 0), x and y being the raw quaternion
/// components of the HUD's own local rotation.
void resetTilt(const Transform& hud, GameObject& target);

}  // namespace hud
}  // namespace rm
