// The water at the map's edge is announced in the real "Game_Play": a kerb rings it and a warning
// shows while the player heads into it; ponds inside a level get neither.
#include <gtest/gtest.h>

#include "engine/math/space.h"
#include "engine/physics/layers.h"
#include "game/level/shoreline.h"
#include "tests/support/game_fixture.h"

namespace rm::test {
namespace {

class ShoreFeel : public GameFixture {
protected:
};

TEST_F(ShoreFeel, HeadingIntoBorderWaterShowsTheWarning) {
    // Level 1's water runs along the east edge, x 75 to 115.
    startLevelPastOpening(1, 1);
    ASSERT_EQ(world().findObjectsOfType<Shoreline>().size(), 1u);
    GameObject& robot = object("PlayerRobot");
    struct Case {
        const char* what;
        glm::vec3 at;
        float yaw;  ///< 90 faces +x, towards the water
        bool warned;
    };
    for (const Case& c : {Case{"near, heading in", {64, 0.1f, 0}, 90, true},
                          Case{"near, heading away", {64, 0.1f, 0}, -90, false},
                          Case{"near, along the shore", {64, 0.1f, 0}, 0, false},
                          Case{"far, heading in", {0, 0.1f, 0}, 90, false}}) {
        robot.transform().setPosition(c.at);
        robot.transform().setRotation(yawRotation(c.yaw));
        frames(2);
        EXPECT_EQ(active("warning"), c.warned) << c.what;
    }
}

TEST_F(ShoreFeel, APondInsideALevelIsNotAShoreline) {
    // Level 2's pond sits in the middle of the map.
    startLevelPastOpening(2, 2);
    EXPECT_TRUE(world().findObjectsOfType<Shoreline>().empty());
}

}  // namespace
}  // namespace rm::test
