// Scene loads at the end of the frame: the rest of the handler runs, the last request wins, kept
// objects and the time scale survive.
#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace rm::test {
namespace {

int builtA = 0, builtB = 0;
// File-scope counters carry over from one test to the next, so SetUp clears them before it builds
// anything.
bool afterRequestRan = false;  // outlives the Loader, which goes with its scene

// Sends its whole list of requests within one update, then clears the list so the next frame asks
// for nothing. The flag and the time scale are set after the calls, so they change only if
// loadScene returns to its caller.
class Loader : public Component {
public:
    std::vector<std::string> requests;
    void update() override {
        if (requests.empty()) return;
        for (auto& r : requests) engine().scenes().loadScene(r);
        requests.clear();
        afterRequestRan = true;
        engine().time().timeScale = 0;
    }
};

class SceneLoadTest : public EngineFixture {
protected:
    void SetUp() override {
        builtA = builtB = 0;
        afterRequestRan = false;
        engine().scenes().registerScene("A", [](Engine& e) {
            ++builtA;
            e.world().createObject("inA").addComponent<Loader>();
        });
        engine().scenes().registerScene("B", [](Engine& e) {
            ++builtB;
            e.world().createObject("inB");
        });
        // Builds A at once, so a test starts with builtA at 1 and "inA" ready to be found.
        engine().loadSceneNow("A");
    }
};

TEST_F(SceneLoadTest, RequestAppliesAtEndOfFrameAndLastRequestWins) {
    auto* loader = world().find("inA")->getComponent<Loader>();
    GameObject& kept = world().createObject("kept");
    world().keepOnLoad(kept);
    // A in the middle would show up as builtA 2 if each request were carried out; B asked for
    // twice must still be built once.
    loader->requests = {"B", "A", "B"};
    // The loader is gone after this frame, so its pointer must not be used below.
    frames(1);
    EXPECT_TRUE(afterRequestRan) << "the handler goes on after its load request";
    EXPECT_EQ(engine().scenes().activeName(), "B");
    EXPECT_EQ(builtB, 1);
    EXPECT_EQ(builtA, 1);
    EXPECT_EQ(world().find("inA"), nullptr);
    EXPECT_NE(world().find("inB"), nullptr);
    EXPECT_NE(world().find("kept"), nullptr);
    EXPECT_FLOAT_EQ(engine().time().timeScale, 0.0f) << "the time scale outlives a scene load";
}

TEST_F(SceneLoadTest, UnknownSceneIsRefusedWithAnErrorLine) {
    expectError("Scene 'Nowhere' is not in the build");
    engine().scenes().loadScene("Nowhere");
    frames(1);
    EXPECT_EQ(engine().scenes().activeName(), "A");
    EXPECT_EQ(log().count(LogLevel::Error), 1u);
}

TEST_F(SceneLoadTest, ReloadBuildsTheSameSceneAgain) {
    engine().scenes().reloadActive();
    frames(1);
    // One build from SetUp and one from the reload. A single object left in the world shows that
    // the first "inA" went away.
    EXPECT_EQ(builtA, 2);
    EXPECT_EQ(world().findAllWithTag("Untagged").size(), 1u);
}

}  // namespace
}  // namespace rm::test
