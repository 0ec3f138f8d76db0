// Damage the player feels in the real "Game_Play": a red flash at the edge the hit came from,
// and the low-health warning (a pulsing bar and a sound) from 30 health down.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/physics/layers.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/ui/image.h"
#include "game/level/damage_feedback.h"
#include "game/level/hurdle_detection.h"
#include "tests/support/game_fixture.h"

namespace rm::test {
namespace {

// Damages the robot in a running level and reads the edge images, the health bar's colour and the
// played clips to see what the player is shown. The flash test throws a real body through
// strikeFrom(), because the edge depends on where the hit came from. The low-health test calls
// Hit() directly, which lets it land on exact health values. Both run at least one frame after the
// damage before they look at the feedback.
class DamageFeel : public GameFixture {
protected:
    DamageFeedback& feedback() { return object("DamageFeedback").requireComponent<DamageFeedback>(); }
    float edgeAlpha(DamageFeedback::Edge e) { return feedback().edges[e]->color.a; }

    /// A shot-sized body flies into the robot from `side` (in the robot's own frame).
    void strikeFrom(glm::vec3 side) {
        GameObject& robot = object("PlayerRobot");
        const glm::vec3 chest = robot.transform().position() + glm::vec3(0, 1.2f, 0);
        // Turning `side` by the robot's rotation keeps left as the robot's own left, whichever way
        // the level makes it face.
        const glm::vec3 from = robot.transform().rotation() * glm::normalize(side);
        GameObject& shot = world().createObject("TestShot");
        shot.transform().setPosition(chest + from * 3.0f);
        auto& body = shot.addComponent<RigidBody>();
        body.setUseGravity(false);
        // A sphere half a unit wide moving at 30 units a second could skip past a thin collider
        // between physics steps.
        body.setContinuousCollision(true);
        shot.addComponent<SphereCollider>(0.25f);
        body.setVelocity(-from * 30.0f);
    }
};

TEST_F(DamageFeel, AHitFlashesTheEdgeOnItsSide) {
    struct Case {
        const char* what;
        glm::vec3 side;
        DamageFeedback::Edge edge;
    };
    for (const Case& c : {Case{"from the left", {-1, 0, 0}, DamageFeedback::Left},
                          Case{"from the right", {1, 0, 0}, DamageFeedback::Right},
                          Case{"from behind", {0, 0, -1}, DamageFeedback::Behind}}) {
        // Starting the level again for each case keeps an earlier flash or hit from carrying over.
        startLevelPastOpening(1, 1);
        frames(30);
        const int before = HurdleDetection::health;
        strikeFrom(c.side);
        // Stops on the frame the health drops, so the flash is read while still bright. If nothing
        // lands in 30 frames, the assertion below reports it.
        for (int i = 0; i < 30 && HurdleDetection::health == before; ++i) frames(1);
        ASSERT_LT(HurdleDetection::health, before) << c.what << ": the strike did no damage";
        frames(1);
        // The value is a bit mask with one bit per edge, so equality with a single bit also rules
        // out a second edge.
        EXPECT_EQ(feedback().lastFlash(), 1 << c.edge) << c.what;
        EXPECT_GT(edgeAlpha(c.edge), 0.3f) << c.what;
        EXPECT_TRUE(feedback().edges[c.edge]->gameObject().activeSelf()) << c.what;
        for (int e = 0; e < DamageFeedback::kEdges; ++e) {
            if (e != c.edge) {
                EXPECT_EQ(edgeAlpha(static_cast<DamageFeedback::Edge>(e)), 0.0f) << c.what;
            }
        }
        seconds(1);
        EXPECT_EQ(edgeAlpha(c.edge), 0.0f) << c.what << ": the flash fades";
        EXPECT_FALSE(feedback().edges[c.edge]->gameObject().activeSelf()) << c.what << ": and its strip is hidden";
    }
}

TEST_F(DamageFeel, LowHealthPulsesTheBarAndWarns) {
    startLevelPastOpening(1, 1);
    HurdleDetection& body = object("PlayerRobot").requireComponent<HurdleDetection>();
    Image& bar = object("healthBar").requireComponent<Image>();
    const glm::vec4 calm = bar.color;
    body.Hit(60);  // 40 left: not low yet
    seconds(1);
    EXPECT_FALSE(feedback().warning());
    EXPECT_EQ(bar.color, calm);
    audio().clearRecords();

    body.Hit(10);  // 30: the warning starts
    frames(2);
    EXPECT_TRUE(feedback().warning());
    auto played = audio().playedClips();
    EXPECT_EQ(std::count(played.begin(), played.end(), "low_health"), 1);
    bool pulsed = false;
    // Sampled over many frames, since a pulsing colour may match the calm one on any single frame.
    for (int i = 0; i < 40; ++i) {
        frames(1);
        pulsed = pulsed || bar.color != calm;
    }
    EXPECT_TRUE(pulsed) << "the bar pulses";
    seconds(4);
    played = audio().playedClips();
    // An exact count pins the repeat: a sound on each frame would give far more than two, a single
    // warning just one.
    EXPECT_EQ(std::count(played.begin(), played.end(), "low_health"), 2) << "it warns again while low";
}

}  // namespace
}  // namespace rm::test
