// The enemies of the shipped levels in the real "Game_Play" scene: enough eagles on paths of
// their own in every level, sharks where there is water, monsters in some levels, the tags that
// feed the lifetime counters, and each enemy's parts wired as its components expect.
#include <gtest/gtest.h>

#include <set>

#include "engine/kit/path_mover.h"
#include "engine/ui/image.h"
#include "game/enemies/enemy_robot_script.h"
#include "game/enemies/enemymonster.h"
#include "game/enemies/map_marker.h"
#include "game/enemies/simple_shark_enemy_script.h"
#include "game/level/game_play_controller.h"
#include "game/level/level_layout.h"
#include "game/level/progress_keys.h"
#include "tests/support/game_fixture.h"

namespace rm::test {
namespace {

class EnemyPlacement : public GameFixture {
protected:
    template <class T>
    std::vector<T*> enemiesOf(int level) {
        std::vector<T*> out;
        GameObject& group = object("Enemies" + std::to_string(level));
        for (Transform* c : group.transform().children())
            if (T* t = c->gameObject().getComponent<T>()) out.push_back(t);
        return out;
    }
};

void expectEnemyParts(GameObject& enemy, const Ref<Image>& health) {
    SCOPED_TRACE(enemy.name());
    ASSERT_GT(enemy.transform().childCount(), 0);
    GameObject& effect = enemy.transform().child(0).gameObject();
    EXPECT_EQ(effect.name().rfind("DeathEffect", 0), 0u);
    EXPECT_FALSE(effect.activeSelf());
    EXPECT_NE(enemy.getComponent<MapMarker>(), nullptr);
    auto* path = enemy.getComponent<PathMover>();
    ASSERT_NE(path, nullptr);
    EXPECT_GE(path->waypoints.size(), 2u);
    ASSERT_TRUE(health.valid());
    EXPECT_FLOAT_EQ(health->fillAmount(), 1.0f);
    EXPECT_TRUE(health->gameObject().transform().isChildOf(enemy.transform()));
}

TEST_F(EnemyPlacement, EveryLevelCarriesItsEnemiesWiredToThePlayer) {
    std::set<std::string> tags;
    int levelsWithMonsters = 0;
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        // The scene builds only the level to be played; the others stay empty groups.
        setKeyValue(keys::LevelNo, level);
        load("Game_Play");
        GameObject* robot = world().findObjectOfType<GamePlayController>()->PlayerRobot.tryGet();
        ASSERT_NE(robot, nullptr);
        for (int other = 1; other <= 10; ++other) {
            if (other == level) continue;
            EXPECT_EQ(object("Level" + std::to_string(other)).transform().childCount(), 0) << other;
        }
        const LevelLayout layout = loadLevelLayout(level);
        auto eagles = enemiesOf<EnemyRobotScript>(level);
        EXPECT_GE(static_cast<int>(eagles.size()), GamePlayController::kEnemyTotals[level - 1]);
        std::set<std::vector<float>> paths;
        for (auto* e : eagles) {
            expectEnemyParts(e->gameObject(), e->roboHealthbar);
            EXPECT_EQ(e->PlayerRobot.tryGet(), robot);
            EXPECT_TRUE(e->RobobulletSpawn.valid());
            EXPECT_TRUE(static_cast<bool>(e->Robobullet));
            EXPECT_GT(e->speed, 0.0f);
            const auto& w = e->gameObject().requireComponent<PathMover>().waypoints;
            paths.insert({w[0].x, w[0].y, w[0].z, w[1].x, w[1].z});
            tags.insert(e->gameObject().tag());
        }
        EXPECT_EQ(paths.size(), eagles.size());  // each on a patrol of its own

        auto sharks = enemiesOf<SimpleSharkEnemyScript>(level);
        EXPECT_EQ(sharks.empty(), layout.water.empty());
        for (auto* s : sharks) {
            expectEnemyParts(s->gameObject(), s->roboHealthbar);
            EXPECT_EQ(s->RobotBiteRef->transform().parent(), &robot->transform());
            EXPECT_TRUE(s->anim.valid());
            EXPECT_EQ(s->carbite.size(), 5u);
            tags.insert(s->gameObject().tag());
        }
        auto monsters = enemiesOf<enemymonster>(level);
        levelsWithMonsters += !monsters.empty();
        for (auto* m : monsters) {
            expectEnemyParts(m->gameObject(), m->roboHealthbar);
            EXPECT_TRUE(m->RobobulletSpawn.valid());
            EXPECT_GT(m->speed, 0.0f);
            tags.insert(m->gameObject().tag());
        }
    }
    EXPECT_GT(levelsWithMonsters, 0);
    EXPECT_LT(levelsWithMonsters, 10);
    for (const char* t : {keys::RoboticEnemyShark, keys::SimpleEnemyShark, keys::sharkenemy}) EXPECT_EQ(tags.count(t), 1u) << t;
    // Names for automation: the first referenced object keeps the field's name, the later ones
    // carry their owner's.
    setKeyValue(keys::LevelNo, 1);
    load("Game_Play");
    EXPECT_NE(world().findIncludingInactive("roboHealthbar"), nullptr);
    EXPECT_NE(world().findIncludingInactive("roboHealthbar_Eagle1_2"), nullptr);
    EXPECT_NE(world().findIncludingInactive("RobotBiteRef"), nullptr);
}

}  // namespace
}  // namespace rm::test
