#pragma once
// The aiming HUD of "Game_Play": the reticle at the centre of the view and the enemy markers,
// in a group of their own under the level's common controls, so they show while the player plays
// in either form and hide with the controls.
namespace rm {

class GameObject;
class World;

/// Builds "AimHud" under `parent`, a group filling the safe area, with the "Reticle", the
/// "LockOnMarker" and the arrows "EdgeMarker0" to "EdgeMarker7".
GameObject& buildAimHud(World& world, GameObject& parent);

}  // namespace rm
