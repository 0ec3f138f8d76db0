#pragma once
// One level's place built from its layout: ground, roads, grass, water, buildings, walls, ramps,
// street lights, parked traffic and diggers, with their colliders, tags and lighting.
namespace rm {

class GameObject;
class World;
struct LevelLayout;

/// Physics layers of the level scene.
namespace layers {
inline constexpr int Default = 0;
inline constexpr int Ground = 8;
inline constexpr int Player = 9;
inline constexpr int Enemy = 10;
inline constexpr int PlayerProjectile = 11;
inline constexpr int EnemyProjectile = 12;
inline constexpr int Fallen = 13;  ///< a killed enemy's body, falling to rest on the ground and the scenery
inline constexpr int Water = 14;   ///< the water's trigger volumes
}  // namespace layers

/// Builds the content group of one level under `parent` (inactive until the level controller
/// activates it) and returns it.
GameObject& buildLevelContent(World& world, GameObject& parent, const LevelLayout& layout, int level);

}  // namespace rm
