// Animator: boolean transitions, state time, events; ClipPlayer: clips that end or loop.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "tests/support/engine_fixture.h"

namespace rm::test {
namespace {

// Each state's pose writes (state number, time) into the root's position, so tests can read both.
PoseFunction poseOf(float id) {
    return [id](GameObject& root, float t) { root.transform().setLocalPosition({id, t, 0}); };
}

class AnimAnimator : public EngineFixture {
protected:
    AnimAnimator() {
        robot = &world().createObject("Robot");
        animator = &robot->addComponent<Animator>();
        animator->addState("Idle", poseOf(1), true);
        animator->addState("Run", poseOf(2), true);
        animator->addState("Transform", poseOf(3), false, 1.0f);
        animator->addTransition("Idle", "Run", "moving", true);
        animator->addTransition("Run", "Idle", "moving", false);
        animator->addTransition("", "Transform", "transforming", true);
    }
    glm::vec3 pose() const { return robot->transform().localPosition(); }
    GameObject* robot;
    Animator* animator;
};

TEST_F(AnimAnimator, BooleansDriveTransitionsAndPosesSeeStateTime) {
    frames(1);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_EQ(pose(), glm::vec3(1, 0, 0));
    frames(5);
    EXPECT_NEAR(pose().y, 0.1f, 1e-5);

    animator->setBool("moving", true);
    EXPECT_TRUE(animator->getBool("moving"));
    EXPECT_FALSE(animator->getBool("never_set"));
    frames(1);
    EXPECT_EQ(animator->currentState(), "Run");
    EXPECT_EQ(pose(), glm::vec3(2, 0, 0));  // a state begins at time 0
    frames(2);
    EXPECT_NEAR(animator->stateTime(), 0.04f, 1e-5);

    animator->setBool("moving", false);
    frames(1);
    EXPECT_EQ(animator->currentState(), "Idle");

    // From any state; a state with a length that does not loop holds its last pose.
    animator->setBool("transforming", true);
    frames(1);
    EXPECT_EQ(animator->currentState(), "Transform");
    seconds(2);
    EXPECT_EQ(animator->currentState(), "Transform");  // no self-transition restarts it
    EXPECT_EQ(pose(), glm::vec3(3, 1, 0));

    // Disabled, it neither poses nor switches.
    animator->setEnabled(false);
    animator->setBool("transforming", false);
    animator->play("Idle");
    frames(3);
    EXPECT_EQ(pose(), glm::vec3(3, 1, 0));
    animator->play("Nope");
    EXPECT_TRUE(log().contains(LogLevel::Warning, "Nope"));
}

TEST_F(AnimAnimator, EventsFireOnceWhenTheirTimeIsCrossed) {
    expectError("Animator.animation event: bad event");
    int start = 0, mid = 0, lap = 0, never = 0;
    animator->addEvent("Transform", 0.0f, [&] { ++start; });
    animator->addEvent("Transform", 0.5f, [&] { ++mid; });
    animator->addEvent("Transform", 0.5f, [] { throw std::runtime_error("bad event"); });
    animator->addEvent("Transform", 1.5f, [&] { ++never; });  // past the state's length
    animator->addState("Spin", poseOf(4), true, 0.3f);
    animator->addEvent("Spin", 0.1f, [&] { ++lap; });
    frames(1);

    animator->play("Transform");
    frames(1);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(mid, 0);
    engine().time().timeScale = 0;
    seconds(2);
    EXPECT_EQ(mid, 0);  // frozen game time crosses nothing
    engine().time().timeScale = 1;
    seconds(3);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(mid, 1);
    EXPECT_EQ(never, 0);
    EXPECT_TRUE(log().contains(LogLevel::Error, "bad event"));

    // A looping state fires its events once a lap: 0.9 s of a 0.3 s loop crosses 0.1, 0.4 and 0.7.
    animator->play("Spin");
    frames(1);
    seconds(0.9);
    EXPECT_EQ(lap, 3);
}

TEST_F(AnimAnimator, ClipPlayerPlaysToTheEndOrLoops) {
    GameObject& flag = world().createObject("Flag");
    ClipPlayer& clips = flag.addComponent<ClipPlayer>();
    clips.addClip("Wave", poseOf(5), 0.5f);
    clips.addClip("Hover", poseOf(6), 0.4f, true);
    EXPECT_FALSE(clips.isPlaying());
    clips.play("Wave");
    EXPECT_TRUE(clips.isPlaying());
    seconds(0.3);
    EXPECT_TRUE(clips.isPlaying());
    seconds(0.4);
    EXPECT_FALSE(clips.isPlaying());
    EXPECT_EQ(flag.transform().localPosition(), glm::vec3(5, 0.5f, 0));  // ends on its last pose

    clips.play("Hover");
    seconds(2);
    EXPECT_TRUE(clips.isPlaying());
    EXPECT_EQ(flag.transform().localPosition().x, 6.0f);
    EXPECT_LT(flag.transform().localPosition().y, 0.4f);
    clips.stop();
    EXPECT_FALSE(clips.isPlaying());
    clips.play("Missing");
    EXPECT_FALSE(clips.isPlaying());
    EXPECT_TRUE(log().contains(LogLevel::Warning, "Missing"));
}

}  // namespace
}  // namespace rm::test
