#pragma once
// The enemies of a level as the editor saves them: eagles, sharks and the monster on their
// patrols from the level's layout, each with its model and animations, health bar, minimap blip,
// death effect (always the first child) and projectile, wired to the player's forms and to the
// bite points this builder hangs on them.
#include <string>
#include <vector>

#include "game/level/level_layout.h"

namespace rm {

class GameObject;
class World;

/// The player objects the enemies are wired to.
struct EnemyWiring {
    GameObject* robot = nullptr;              ///< the robot form
    GameObject* car = nullptr;                ///< the car form in use
    GameObject* robotBite = nullptr;          ///< bite point on the robot
    std::vector<GameObject*> carBites;        ///< bite point per car index 0..4 (sharks choose)
    GameObject* robotStep = nullptr;          ///< the monster's aim point on the ground before the robot
    GameObject* carStep = nullptr;            ///< the monster's aim point on the ground before the car in use
};

/// An eagle on `patrol` under `parent`, named `name`, chasing the robot at first.
GameObject& buildEagle(World& world, GameObject& parent, const LevelLayout::Patrol& patrol,
                       const std::string& name, const EnemyWiring& wiring);
/// A shark on `patrol` under `parent`, named `name`.
GameObject& buildShark(World& world, GameObject& parent, const LevelLayout::Patrol& patrol,
                       const std::string& name, const EnemyWiring& wiring);
/// The monster on `patrol` under `parent`, named `name`.
GameObject& buildMonster(World& world, GameObject& parent, const LevelLayout::Patrol& patrol,
                         const std::string& name, const EnemyWiring& wiring);

/// Puts level `level`'s enemies into its content group, wired to `wiring`.
void placeEnemies(World& world, GameObject& levelGroup, const LevelLayout& layout, int level,
                  const EnemyWiring& wiring);
/// Puts level `level`'s enemies (from `layout`) into its content group under the level
/// controller's `levelObjects`, wired to the player of "Game_Play" (the level controller's robot
/// and the transformation's cars), after hanging the bite points on them. Call once the player
/// and the level's content are built; nothing happens without that group.
void placeLevelEnemies(World& world, const LevelLayout& layout, int level);

}  // namespace rm
