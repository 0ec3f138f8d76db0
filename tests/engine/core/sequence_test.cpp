// Timed sequences and delayed calls: clocks, pausing, ownership and faults.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/engine_fixture.h"

namespace rm::test {
namespace {

// Each sequence writes to steps as it passes a point, so a test reads from the list how far the
// body has got.
class Sequencer : public Component {
public:
    std::vector<std::string> steps;
    Sequence gameWait() {
        steps.push_back("begin");
        co_await wait(1.0);
        steps.push_back("after 1s");
    }
    Sequence realWait() {
        co_await waitRealtime(0.5);
        steps.push_back("after 0.5s real");
    }
    Sequence frameByFrame() {
        // The wait comes before the entry, so starting the sequence logs nothing and three entries
        // need three further frames.
        for (int i = 0; i < 3; ++i) {
            co_await nextFrame();
            steps.push_back("frame " + std::to_string(engine().time().frameCount));
        }
    }
    Sequence throwing() {
        // Waiting first makes the exception surface when the sequence is resumed, not inside the
        // startSequence call.
        co_await nextFrame();
        throw std::runtime_error("boom");
    }
};

class SequenceTest : public EngineFixture {
protected:
    Sequencer& make() {
        GameObject& o = world().createObject("seq");
        return o.addComponent<Sequencer>();
    }
};

TEST_F(SequenceTest, GameWaitRunsBodyAtOnceAndStandsStillWhilePaused) {
    Sequencer& s = make();
    s.startSequence(s.gameWait(), "gameWait");
    EXPECT_EQ(s.steps, std::vector<std::string>{"begin"}) << "body runs up to the first wait at once";
    frames(30);                        // 0.6 s
    engine().time().timeScale = 0;
    frames(100);                       // 2 s of real time, no game time
    EXPECT_EQ(s.steps.size(), 1u);
    engine().time().timeScale = 1;
    // 30 frames before the pause and 19 after it make 49 x 0.02 = 0.98 s. The 100 paused frames
    // count for nothing, so the 50th game frame is the one that ends the wait.
    frames(19);                        // 0.98 s of game time
    EXPECT_EQ(s.steps.size(), 1u);
    frames(1);                         // exactly 1 s
    EXPECT_EQ(s.steps.back(), "after 1s");
}

TEST_F(SequenceTest, RealtimeWaitRunsWhilePaused) {
    Sequencer& s = make();
    engine().time().timeScale = 0;
    s.startSequence(s.realWait(), "realWait");
    // 25 frames of 0.02 s make exactly the 0.5 s asked for, with the time scale at 0 throughout.
    frames(25);
    EXPECT_EQ(s.steps, std::vector<std::string>{"after 0.5s real"});
}

TEST_F(SequenceTest, NextFrameResumesOncePerFrame) {
    Sequencer& s = make();
    // One frame goes by first, so the sequence starts at frame count 1 and its first resume sees
    // 2.
    frames(1);
    s.startSequence(s.frameByFrame(), "frameByFrame");
    frames(3);
    EXPECT_EQ(s.steps, (std::vector<std::string>{"frame 2", "frame 3", "frame 4"}));
}

TEST_F(SequenceTest, DeactivatingOrStoppingEndsSequencesButDisablingDoesNot) {
    Sequencer& a = make();
    a.startSequence(a.gameWait(), "gameWait");
    // Switched off and on again with no frame between: the sequence ends at the deactivation
    // itself, and reactivating does not bring it back.
    a.gameObject().setActive(false);
    a.gameObject().setActive(true);
    Sequencer& b = make();
    b.startSequence(b.gameWait(), "gameWait");
    b.stopAllSequences();
    Sequencer& c = make();
    c.startSequence(c.gameWait(), "gameWait");
    c.setEnabled(false);
    // Longer than the 1 s wait, so a sequence still alive would have logged its second step. One
    // step means that only "begin" ran.
    seconds(1.2);
    EXPECT_EQ(a.steps.size(), 1u);
    EXPECT_EQ(b.steps.size(), 1u);
    EXPECT_EQ(c.steps.back(), "after 1s");
}

TEST_F(SequenceTest, InactiveObjectRefusesToStartASequence) {
    Sequencer& s = make();
    s.gameObject().setActive(false);
    // An id of 0 means refused. The empty step list also shows that calling gameWait() only
    // creates the sequence: its body does not run until startSequence accepts it.
    EXPECT_EQ(s.startSequence(s.gameWait(), "gameWait"), 0u);
    EXPECT_TRUE(s.steps.empty());
    EXPECT_EQ(log().count(LogLevel::Warning), 1u);
}

TEST_F(SequenceTest, ThrowingSequenceEndsWithOneErrorLineAndTheGameGoesOn) {
    expectError("^Sequencer.throwing: boom$");
    Sequencer& s = make();
    s.startSequence(s.throwing(), "throwing");
    // Shares its owner with the throwing sequence, so its three steps show that a fault ends one
    // sequence and not its siblings. By the third frame it has finished too, which is why the
    // scheduler's count is 0.
    s.startSequence(s.frameByFrame(), "frameByFrame");
    frames(3);
    EXPECT_EQ(log().texts(LogLevel::Error), std::vector<std::string>{"Sequencer.throwing: boom"});
    EXPECT_EQ(s.steps.size(), 3u);
    EXPECT_EQ(engine().scheduler().sequenceCount(), 0u);
}

TEST_F(SequenceTest, RemovedOwnerNeverResumes) {
    Sequencer& s = make();
    s.startSequence(s.gameWait(), "gameWait");
    world().destroy(s.gameObject());
    // The owner is destroyed, so s must not be read from here on; the test asks the scheduler
    // instead.
    seconds(2);
    EXPECT_EQ(engine().scheduler().sequenceCount(), 0u);
}

TEST_F(SequenceTest, DelayedAndRepeatingCallsRunOnGameTime) {
    Sequencer& s = make();
    int once = 0, repeated = 0;
    s.invoke("once", 0.5, [&] { ++once; });
    // The first number is the delay before the first call, the second the gap between later calls.
    s.invokeRepeating("tick", 0.1, 0.2, [&] { ++repeated; });
    seconds(1.0);  // ticks at 0.1, 0.3, 0.5, 0.7, 0.9
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 5);
    engine().time().timeScale = 0;
    seconds(1.0);
    EXPECT_EQ(repeated, 5);
    // Cancelled while paused, so the next second of running time must add no tick. isInvoking is
    // false only because "once" has already fired as well.
    s.cancelInvoke("tick");
    engine().time().timeScale = 1;
    seconds(1.0);
    EXPECT_EQ(repeated, 5);
    EXPECT_FALSE(s.isInvoking());
}

TEST_F(SequenceTest, LongPlayDoesNotDrift) {
    Sequencer& s = make();
    int ticks = 0;
    s.invokeRepeating("tick", 1.0, 1.0, [&] { ++ticks; });
    // 180000 frames of 0.02 s. The first tick is due at 1 s and the last at 3600 s, on the final
    // frame, so a small rounding error added up per tick could lose or gain one.
    seconds(3600);
    EXPECT_EQ(ticks, 3600);
}

}  // namespace
}  // namespace rm::test
