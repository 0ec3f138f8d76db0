// A fault in one hook fails that call only: one error line naming class and hook, the rest of the
// frame runs, and the same component is called again next frame.
#include <gtest/gtest.h>

#include "engine/core/event.h"
#include "tests/support/engine_fixture.h"

namespace rm::test {
namespace {

// The reference is never assigned, so update() throws halfway. The two counters on either side of
// the throw show that the call began and that it did not finish.
class Broken : public Component {
public:
    Ref<GameObject> target{"target"};
    int calls = 0;
    void update() override {
        ++calls;
        target->setActive(false);  // empty: throws
        ++reachedAfter;
    }
    int reachedAfter = 0;
};

// A healthy component whose count shows whether the frame continued past the fault.
class Counter : public Component {
public:
    int calls = 0;
    void update() override { ++calls; }
};

class BadIndex : public Component {
public:
    // The test's object has no children, so the index is out of range and the throw comes from
    // start().
    void start() override { (void)transform().child(3); }
};

TEST_F(EngineFixture, EmptyRefFailsOneStepAndTheFrameGoesOn) {
    expectError("^Broken.update: missing reference: target$");
    Broken& broken = world().createObject("broken").addComponent<Broken>();
    Counter& after = world().createObject("after").addComponent<Counter>();
    frames(2);
    // Two calls in two frames: the throw neither disables nor removes the component.
    EXPECT_EQ(broken.calls, 2);
    EXPECT_EQ(broken.reachedAfter, 0);
    EXPECT_EQ(after.calls, 2);
    auto errors = log().texts(LogLevel::Error);
    // Each failed call writes its own line; repeats are not merged.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "Broken.update: missing reference: target");
}

TEST_F(EngineFixture, BadChildIndexIsAnErrorLineNotACrash) {
    expectError("BadIndex.start: child index 3");
    world().createObject("parent").addComponent<BadIndex>();
    frames(1);
    ASSERT_EQ(log().count(LogLevel::Error), 1u);
    EXPECT_TRUE(log().contains(LogLevel::Error, "BadIndex.start: child index 3"));
}

TEST_F(EngineFixture, EventCallbacksRunInOrderAndFailAlone) {
    expectError("^changed.callback: bad listener$");
    Event<int> changed("changed");
    std::vector<int> seen;
    changed.subscribe([&](int v) { seen.push_back(v); });
    // The failing listener sits between two good ones, so the third shows that raise() carries on
    // after a throw.
    uint64_t bad = changed.subscribe([](int) { throw std::runtime_error("bad listener"); });
    uint64_t third = changed.subscribe([&](int v) { seen.push_back(v * 10); });
    changed.raise(2);
    changed.unsubscribe(bad);
    changed.unsubscribe(third);
    changed.raise(3);
    // raise(2) gives 2 from the first listener and 2 * 10 = 20 from the third. By raise(3) only
    // the first is still subscribed.
    EXPECT_EQ(seen, (std::vector<int>{2, 20, 3}));
    // One line only, because the failing listener was unsubscribed before the second raise.
    EXPECT_EQ(log().texts(LogLevel::Error), std::vector<std::string>{"changed.callback: bad listener"});
}

}  // namespace
}  // namespace rm::test
