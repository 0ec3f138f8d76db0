#pragma once
// Everything the player brings into "Game_Play", as the editor saves it: the robot, the five cars,
// the two transformation objects, the main camera with its follow and chase cameras, the
// switchers and the weapons with their projectiles, and the player's controls and buttons in the
// HUD's control groups. The level controller and the HUD are wired to it here too.
#include <vector>

namespace rm {

class GameObject;
class GamePlayController;
class GamePlayUIController;
class World;
struct GamePlayHud;

/// The player objects other builders wire to.
struct PlayerRig {
    GameObject* robot = nullptr;         ///< "PlayerRobot", the robot form
    std::vector<GameObject*> cars;       ///< "cars0".."cars4", by car index
    GameObject* camera = nullptr;        ///< "mc", the main camera
    GameObject* controller = nullptr;    ///< "PlayerController": switchers and weapons
};

/// Builds the player into the scene and its controls into the HUD groups of `hudParts`.
PlayerRig buildPlayerRig(World& world, const GamePlayHud& hudParts, GamePlayController& level,
                         GamePlayUIController& hud);

}  // namespace rm
