#pragma once
// The HUD of "Game_Play": status line, clock, cash, level badges, health bar, the control groups
// and the result panels, all wired to the HUD component and the level controller.
namespace rm {

class GameObject;
class GamePlayController;
class GamePlayUIController;
class TimeController;
class World;

/// Objects of the HUD that other parts of the scene wire to.
struct GamePlayHud {
    GameObject* canvas = nullptr;
    GameObject* safeArea = nullptr;  ///< under the canvas: where edge-anchored HUD items go
    GameObject* gameControls = nullptr;
    GameObject* roboControls = nullptr;
    GameObject* CarControls = nullptr;
    GameObject* SharkControls = nullptr;
    GameObject* healthBar = nullptr;
};

/// Builds the HUD canvas with `hud` on the object "GamePlayUIController" (tag "GameControllerUI")
/// and wires the fields of all three level components.
GamePlayHud buildGamePlayHud(World& world, GamePlayUIController& hud, GamePlayController& level,
                             TimeController& timer);

}  // namespace rm
