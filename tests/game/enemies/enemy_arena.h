#pragma once
// A small level for the enemies: a level controller that can win, the main camera, the player's
// robot and five cars with their bite points, and the real transformation switcher, so enemies
// built by the game's own builders run exactly as in "Game_Play".
#include <functional>
#include <vector>

#include "engine/physics/collision.h"
#include "game/scenes/enemy_placement.h"
#include "tests/support/game_fixture.h"

namespace rm {
class GamePlayController;
}

namespace rm::test {

class EnemyArena : public GameFixture {
protected:
    /// Builds the arena and, inside the same build, whatever `place` adds under "Enemies".
    void build(const std::function<void(World&, GameObject& enemies, const EnemyWiring&)>& place);

    /// A patrol along `path` at `speed`, optionally tagged.
    static LevelLayout::Patrol patrol(std::vector<glm::vec3> path, float speed = 5, std::string tag = "");

    /// A contact on `receiver`'s components from a fresh body tagged `tag`, as physics would
    /// report it; the body is removed at the end of the frame.
    void touch(GameObject& receiver, const std::string& tag);
    /// A real projectile tagged "PlayerBullet" flying into `target` from 3 units away.
    void shoot(GameObject& target);
    /// Number of live enemy projectiles.
    int enemyShots();

    GameObject& robot() { return *robot_; }
    GameObject& car(int i = 0) { return *cars_.at(static_cast<size_t>(i)); }
    GamePlayController& level() { return *level_; }

    GameObject* robot_ = nullptr;
    std::vector<GameObject*> cars_;
    GamePlayController* level_ = nullptr;
};

}  // namespace rm::test
