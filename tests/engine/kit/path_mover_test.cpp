// PathMover: travel by game time, loops, path objects, and pause / resume / stop.
#include <gtest/gtest.h>

#include "engine/kit/path_mover.h"
#include "engine/math/space.h"
#include "tests/support/engine_fixture.h"

namespace rm::test {
namespace {

class KitPathMover : public EngineFixture {
protected:
    // The object is never positioned here, so a mover starts at the origin and its first leg runs
    // from there to the first waypoint.
    PathMover& makeMover(std::vector<glm::vec3> points, bool loop = false) {
        GameObject& o = world().createObject("Eagle");
        PathMover& m = o.addComponent<PathMover>();
        m.waypoints = std::move(points);
        m.speed = 5;
        m.loop = loop;
        return m;
    }
    static glm::vec3 at(const PathMover& m) { return m.transform().position(); }
};

TEST_F(KitPathMover, TravelsAtItsSpeedAndCarriesDistanceRoundCorners) {
    PathMover& m = makeMover({{10, 0, 0}, {10, 0, 10}});
    m.faceAlongPath = true;
    int finished = 0;
    m.onFinished.subscribe([&finished] { ++finished; });
    seconds(1.0);
    EXPECT_NEAR(at(m).x, 5, 1e-3);
    EXPECT_EQ(m.currentWaypoint(), 0);
    EXPECT_NEAR(yawOf(m.transform().rotation()), 90, 1e-2);
    seconds(1.5);  // 12.5 units in: past the corner by 2.5
    EXPECT_NEAR(at(m).x, 10, 1e-3);
    EXPECT_NEAR(at(m).z, 2.5f, 1e-3);
    EXPECT_EQ(m.currentWaypoint(), 1);
    EXPECT_NEAR(yawOf(m.transform().rotation()), 0, 1e-2);
    // The path is 20 units long, or 4 s at speed 5. By now 7.5 s have passed, so the single count
    // shows that onFinished does not repeat while the mover rests at the end. The position is
    // compared exactly because the mover must land on the waypoint itself.
    seconds(5);
    EXPECT_TRUE(m.finished());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(at(m), glm::vec3(10, 0, 10));

    engine().time().timeScale = 0;
    PathMover& frozen = makeMover({{10, 0, 0}});
    seconds(1);
    EXPECT_EQ(at(frozen), glm::vec3(0));
}

TEST_F(KitPathMover, LoopsAndFollowsAPathObjectsChildren) {
    GameObject& path = world().createObject("Path");
    for (glm::vec3 p : {glm::vec3(0, 0, 5), glm::vec3(0, 0, 0)}) {
        GameObject& point = world().createObject("Point", &path);
        point.transform().setPosition(p);
    }
    // Moved after the points were placed, which puts them at (100, 0, 5) and (100, 0, 0) in the
    // world.
    path.transform().setPosition({100, 0, 0});  // children move with their parent
    // The far waypoint is a decoy: setPath must replace it, or the mover would leave x = 100.
    PathMover& m = makeMover({{999, 0, 0}}, true);
    m.transform().setPosition({100, 0, 0});
    m.setPath(&path);
    seconds(3);  // 15 units: out 5, back 5, out 5 again
    EXPECT_NEAR(at(m).x, 100, 1e-3);
    EXPECT_NEAR(at(m).z, 5, 1e-3);
    EXPECT_FALSE(m.finished());

    // A lap of no length does not hang the frame.
    PathMover& still = makeMover({{0, 0, 0}, {0, 0, 0}}, true);
    frames(3);
    EXPECT_EQ(at(still), glm::vec3(0));
}

TEST_F(KitPathMover, PauseResumeAndStopAreIdempotentAndStopIsForGood) {
    PathMover& m = makeMover({{100, 0, 0}});
    seconds(1);
    m.pause();
    m.pause();
    EXPECT_TRUE(m.paused());
    // A paused second adds no distance, so x stays at 5. One resume is then enough to undo two
    // pauses, as they do not nest.
    seconds(1);
    EXPECT_NEAR(at(m).x, 5, 1e-3);
    m.resume();
    m.resume();
    EXPECT_FALSE(m.paused());
    seconds(1);
    EXPECT_NEAR(at(m).x, 10, 1e-3);

    m.pause();
    // Stopping also clears the pause. After that neither resume nor pause has an effect, or the 2
    // s below would carry the mover 10 units on.
    m.stop();
    m.stop();
    EXPECT_TRUE(m.stopped());
    EXPECT_FALSE(m.paused());
    m.resume();
    m.pause();
    EXPECT_FALSE(m.paused());
    m.resume();
    seconds(2);
    EXPECT_TRUE(m.stopped());
    EXPECT_NEAR(at(m).x, 10, 1e-3);
}

}  // namespace
}  // namespace rm::test
