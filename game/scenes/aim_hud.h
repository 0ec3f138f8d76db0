#pragma once
// The aiming HUD of "Game_Play": the reticle at the centre of the view and the enemy markers,
// in a safe-area group of their own on the HUD's canvas, shown while the level's common controls
// are (in play, either form) but never faded with them.
namespace rm {

class GameObject;
class World;

/// Builds "AimHud" on `canvas`, a group filling the safe area shown while `controls` is, with the
/// "Reticle", the "LockOnMarker" and the arrows "EdgeMarker0" to "EdgeMarker7".
GameObject& buildAimHud(World& world, GameObject& canvas, GameObject& controls);

}  // namespace rm
