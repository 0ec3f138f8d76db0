// The player's damage in the real level: which contacts hurt, the one-second latch, crash sounds per
// contact point, street lights that fall, drowning, running out of health and the refresh button.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/image.h"
#include "game/cameras/vehicle_camera.h"
#include "game/level/hurdle_detection.h"
#include "game/level/progress_keys.h"
#include "tests/support/game_fixture.h"

namespace rm::test {
namespace {

// Feeds contacts to the player's HurdleDetection and reads back health, crash sounds, the latch
// and the failure panel. Most tests skip the physics: prop() makes a distant object with a tag,
// and touch() builds the collision by hand and passes it to the handler. The lake tests move the
// robot into real water instead. Health is static and starts at 100, a damaging contact costs 2,
// and simulated time has to pass before the next one counts.
class Damage : public GameFixture {
protected:
    void SetUp() override {
        startLevel(1, 1);
        // The level's enemies shoot and bite: keep them out of what these tests count.
        if (GameObject* enemies = world().findIncludingInactive("Enemies1")) enemies->setActive(false);
        frames(30);
        // Cleared last, so that sounds from the level's first frames do not enter the crash
        // counts.
        audio().clearRecords();
    }
    HurdleDetection& harm() { return object("PlayerRobot").requireComponent<HurdleDetection>(); }

    /// A prop far from everything, so only the contacts the test makes reach the player.
    GameObject& prop(const std::string& tag, bool body = false) {
        // The counter gives each prop its own name and a place 10 units from the one before, so
        // props do not touch each other.
        GameObject& o = world().createObject("prop" + std::to_string(++props_));
        o.setTag(tag);
        o.transform().setPosition({900.0f + 10 * props_, 50, 900});
        o.addComponent<BoxCollider>();
        if (body) o.addComponent<RigidBody>().setKinematic(true);
        return o;
    }
    /// The robot's body reports a contact with `other` carrying `points` contact points.
    void touch(GameObject& other, int points = 1) {
        Collider& c = other.requireComponent<BoxCollider>();
        // A prop made without a body passes a null one, as with static scenery.
        Collision hit{other, c, other.getComponent<RigidBody>(), {}, {}};
        // Zero points leaves the contact list empty, a case the crash sound test uses.
        for (int i = 0; i < points; ++i) hit.contacts.push_back({glm::vec3(i, 0, 0), {0, 1, 0}, 0, nullptr, &c});
        harm().onCollisionEnter(hit);
    }
    int crashSounds() {
        int n = 0;
        // Crash sounds are recognised by clip name; each match adds 1.
        for (const std::string& clip : audio().playedClips()) n += clip == synthCrash()->name();
        return n;
    }

private:
    int props_ = 0;
};

TEST_F(Damage, StreetsGrassDiggersAndTrafficAreHarmless) {
    for (const char* tag : {"Street", "Grass", "digger", "Traffic"}) {
        // Three points would be enough for a crash sound on a hard contact, so silence below shows
        // that the tag was passed over entirely.
        touch(prop(tag), 3);
        EXPECT_EQ(HurdleDetection::health, 100) << tag;
    }
    EXPECT_EQ(crashSounds(), 0);
    // A harmless contact must not close the latch either, or a real hit just after it would cost
    // nothing.
    EXPECT_FALSE(harm().once);
}

TEST_F(Damage, HardContactsHurtAtMostOnceASecond) {
    touch(prop("Untagged"));
    EXPECT_EQ(HurdleDetection::health, 98);
    EXPECT_TRUE(harm().once);
    seconds(0.5);
    touch(prop("Untagged"));
    EXPECT_EQ(HurdleDetection::health, 98) << "latched";
    EXPECT_EQ(crashSounds(), 2) << "the sound plays on every hard contact";
    // 0.5 + 0.56 = 1.06 seconds after the first contact. The latched contact at 0.5 did not
    // restart the wait; if it had, the latch would hold until 1.5.
    seconds(0.56);
    EXPECT_FALSE(harm().once) << "the first contact's wait has ended";
    touch(prop("Untagged"));
    EXPECT_EQ(HurdleDetection::health, 96);
    // The bar is checked a frame after the hit: 96 of 100 health is a fill of 0.96.
    frames(1);
    EXPECT_FLOAT_EQ(object("healthBar").requireComponent<Image>().fillAmount(), 0.96f);
}

TEST_F(Damage, OneCrashSoundForEveryThreeContactPoints) {
    // Pairs of contact points and expected sounds, points / 3 rounded up: 4 points give 2 sounds,
    // 7 give 3, and none give none.
    const int cases[][2] = {{0, 0}, {1, 1}, {3, 1}, {4, 2}, {6, 2}, {7, 3}};
    for (const auto& c : cases) {
        // Each row counts only its own sounds. The rows can follow without a wait because the
        // latch holds back damage, not sound.
        audio().clearRecords();
        touch(prop("Untagged"), c[0]);
        EXPECT_EQ(crashSounds(), c[1]) << c[0] << " points";
    }
}

TEST_F(Damage, AStreetLightFallsAndStillHurts) {
    // Created kinematic, so it hangs in place until the contact releases it.
    GameObject& lamp = prop("Lights", true);
    touch(lamp);
    EXPECT_FALSE(lamp.requireComponent<RigidBody>().isKinematic());
    EXPECT_EQ(HurdleDetection::health, 98);
    glm::vec3 was = lamp.transform().position();
    seconds(0.5);
    EXPECT_LT(lamp.transform().position().y, was.y - 0.5f) << "it falls under physics";
}

TEST_F(Damage, ScubaDiversAreTakenOnlyByTheSharkForm) {
    GameObject& diver = prop("ScubaDiver");
    touch(diver);
    EXPECT_TRUE(diver.activeSelf()) << "the robot is not the shark";

    GameObject& shark = world().createObject("PlayerShark");
    shark.addComponent<AudioSource>();
    auto& sharkHarm = shark.addComponent<HurdleDetection>();
    // Set by hand, because this object is built here and not loaded with the scene.
    sharkHarm.healthBar = object("healthBar").getComponent<Image>();
    frames(1);
    Collision bite{diver, diver.requireComponent<BoxCollider>(), nullptr, {}, {}};
    sharkHarm.onCollisionEnter(bite);
    EXPECT_FALSE(diver.activeSelf());
}

TEST_F(Damage, WaterDrownsThePlayerATenthOfASecondLater) {
    // The level's lakes are trigger volumes: entering one is a hard contact at one point and the
    // start of the drowning.
    VehicleCamera& chase = object("mc").requireComponent<VehicleCamera>();
    // Switched on first, so that the drowning can be seen to switch it off.
    chase.setEnabled(true);
    object("PlayerRobot").transform().setPosition({95, 0.3f, 0});
    frames(2);
    EXPECT_FALSE(chase.enabled()) << "the view stops following";
    EXPECT_EQ(HurdleDetection::health, 98);
    EXPECT_EQ(crashSounds(), 1);
    EXPECT_FALSE(active("FailedPanel"));
    // Just over the tenth of a second; two frames after entering the water the panel was still
    // down.
    seconds(0.12);
    EXPECT_TRUE(active("FailedPanel"));
    EXPECT_EQ(label("failText"), "You're Drown!\n Start over by pressing the RESTART button");
    EXPECT_FLOAT_EQ(engine().time().timeScale, 0.0f);
}

TEST_F(Damage, WaterEnteredWhileTheLatchIsClosedCostsNothingMore) {
    object("mc").requireComponent<VehicleCamera>().setEnabled(false);
    // Closes the latch. The robot enters the water right after, well inside the second, so the
    // water's own contact costs no health.
    touch(prop("Untagged"));
    ASSERT_EQ(HurdleDetection::health, 98);
    object("PlayerRobot").transform().setPosition({95, 0.3f, 0});
    frames(2);
    EXPECT_EQ(HurdleDetection::health, 98) << "the latch from the first contact holds";
    EXPECT_EQ(crashSounds(), 2) << "the sound plays on every hard contact";
    // The drowning does not depend on the latch: it fails the level although the water did no
    // damage.
    seconds(0.12);
    EXPECT_TRUE(active("FailedPanel"));
}

TEST_F(Damage, SolidWaterIsAHardContactAndADrowningAtOnce) {
    object("mc").requireComponent<VehicleCamera>().setEnabled(false);  // as in play: nothing to stop
    // The water comes as a solid collision here, not as a trigger volume, and must lead to the
    // same drowning.
    touch(prop("Water"));
    EXPECT_EQ(HurdleDetection::health, 98);
    EXPECT_EQ(crashSounds(), 1);
    seconds(0.12);
    EXPECT_EQ(label("failText"), "You're Drown!\n Start over by pressing the RESTART button");
}

TEST_F(Damage, TheFiftiethDamagingContactFailsTheLevelAndCountsADeath) {
    // 49 contacts at 2 each take 98 and leave 2, so the next one is the first to reach zero.
    for (int i = 1; i < 50; ++i) {
        touch(prop("Untagged"));
        // Slightly longer than the latch; with a shorter wait some contacts would cost nothing and
        // the count would be off.
        seconds(1.02);
    }
    EXPECT_EQ(HurdleDetection::health, 2);
    EXPECT_FALSE(active("FailedPanel"));
    EXPECT_EQ(key(keys::GetKilled), 0);
    touch(prop("Untagged"));
    EXPECT_TRUE(active("FailedPanel"));
    EXPECT_EQ(label("failText"), "Player's critically damaged!\n Start over by pressing the RESTART button");
    EXPECT_EQ(key(keys::GetKilled), 1);
    EXPECT_FLOAT_EQ(engine().time().timeScale, 0.0f);
}

TEST_F(Damage, RefreshLiftsTheBodyOnShowByThreeUnits) {
    GameObject& robot = object("PlayerRobot");
    // A turn of about 52 degrees around the vertical (0.9 squared + 0.43589 squared is 1), so a
    // refresh that reset the rotation would be noticed.
    robot.transform().setRotation(glm::quat(0.9f, 0, 0.43589f, 0));
    glm::vec3 before = robot.transform().position();
    glm::quat turn = robot.transform().rotation();
    harm().OnRefreshBtn();
    // No frame runs between the call and this check, so the position can be compared exactly.
    EXPECT_EQ(robot.transform().position(), before + glm::vec3(0, 3, 0));
    EXPECT_EQ(robot.transform().rotation(), turn);

    seconds(5);  // landed again, and the opening view has handed the controls back
    before = robot.transform().position();
    tap("OnRefreshBtn");
    EXPECT_NEAR(robot.transform().position().y, before.y + 3, 0.05f) << "the button lifts the robot on show";
    EXPECT_NEAR(robot.transform().position().x, before.x, 1e-3f);
}

}  // namespace
}  // namespace rm::test
