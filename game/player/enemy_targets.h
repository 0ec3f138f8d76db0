#pragma once
// The enemies a player can aim at, found the one way every enemy shows itself: by its health bar,
// a child of the enemy carrying a HealthBarView. An empty bar is a dying enemy.
#include <vector>

#include <glm/glm.hpp>

namespace rm {

class GameObject;
class World;

/// A living enemy and the point a shot should meet: the middle of its first solid shape.
struct EnemyTarget {
    GameObject* enemy = nullptr;
    glm::vec3 centre{0};
};

/// Every living enemy of the world, in creation order.
std::vector<EnemyTarget> livingEnemies(World& world);

/// The enemy `part` belongs to (itself or its nearest ancestor with a health bar), or nullptr.
GameObject* enemyOf(GameObject& part);

/// Whether `enemy` still has health left (false for anything without a health bar).
bool isLivingEnemy(const GameObject& enemy);

/// The point on `enemy` a shot should meet.
glm::vec3 aimCentreOf(const GameObject& enemy);

}  // namespace rm
