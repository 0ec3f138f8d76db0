// The HUD minimap: markers placed around the centre target, switchable, clamped to the border.
#include <gtest/gtest.h>

#include "engine/kit/minimap.h"
#include "engine/math/space.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/ui_test_util.h"
#include "tests/support/engine_fixture.h"

namespace rm::test {
namespace {

class KitMinimap : public EngineFixture {
protected:
    KitMinimap() {
        engine().screen() = Screen{1920, 1080};
        ui = &UiSystem::install(engine());
        GameObject& canvas = makeCanvas(world());
        // 200x200 at (1700, 200): 100 px from the middle to the edge for a range of 50 units.
        map = &makeRect(world(), canvas, "Minimap", {1700, 200}, {200, 200}).addComponent<Minimap>();
        map->range = 50;
    }
    GameObject& at(const char* name, glm::vec3 p) {
        GameObject& o = world().createObject(name);
        o.transform().setPosition(p);
        return o;
    }
    std::vector<glm::vec2> markerCentres() {
        ui->build(engine());
        std::vector<glm::vec2> out;
        for (const UiDrawCommand& c : ui->drawList().commands) out.push_back(c.topLeft + c.size * 0.5f);
        return out;
    }
    UiSystem* ui;
    Minimap* map;
};

TEST_F(KitMinimap, MarkersSitAroundTheCentreTargetAndFollowTheSwitch) {
    GameObject& robot = at("Robot", {10, 0, 10});
    GameObject& car = at("Car", {-40, 0, 10});
    GameObject& eagle = at("Eagle", {10, 5, 35});  // 25 ahead of the robot
    map->addMarker(&robot, {0, 1, 0, 1});
    MinimapMarker& eagleMark = map->addMarker(&eagle, {1, 0, 0, 1});

    EXPECT_TRUE(markerCentres().empty());  // no centre yet
    map->setCenterTarget(&robot);
    auto centres = markerCentres();
    ASSERT_EQ(centres.size(), 2u);
    EXPECT_EQ(centres[0], glm::vec2(1700, 200));
    EXPECT_EQ(centres[1], glm::vec2(1700, 150));  // ahead is up

    map->setCenterTarget(&car);  // the player changed form: the map follows the car
    centres = markerCentres();
    ASSERT_EQ(centres.size(), 2u);
    EXPECT_EQ(centres[0], glm::vec2(1800 - 9, 200));  // 50 units right: on the border, inset
    EXPECT_EQ(centres[1], glm::vec2(1791, 154.5f));  // slid in along its bearing

    eagleMark.setActive(false);
    EXPECT_EQ(markerCentres().size(), 1u);
    eagleMark.setActive(true);
    eagle.setActive(false);
    EXPECT_EQ(markerCentres().size(), 1u);
    map->clampToEdge = false;
    EXPECT_EQ(markerCentres().size(), 0u);
}

TEST_F(KitMinimap, RotatingMapPutsTheHeadingUp) {
    GameObject& robot = at("Robot", {0, 0, 0});
    robot.transform().setRotation(yawRotation(90));  // facing +X
    GameObject& ahead = at("Ahead", {20, 0, 0});
    map->setCenterTarget(&robot);
    map->rotateWithTarget = true;
    const Rect r{{1600, 100}, {200, 200}};
    glm::vec2 p = map->mapPoint(ahead.transform().position(), r);
    EXPECT_NEAR(p.x, 1700, 1e-3);
    EXPECT_NEAR(p.y, 160, 1e-3);
    p = map->mapPoint({0, 0, -20}, r);  // on the robot's right
    EXPECT_NEAR(p.x, 1740, 1e-3);
    EXPECT_NEAR(p.y, 200, 1e-3);
}

}  // namespace
}  // namespace rm::test
