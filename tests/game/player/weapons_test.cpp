// The player's weapons: light shots from both forms, the heavy shot with its aim ray, impact effect
// and re-arm, and the projectiles' own lifetimes and sparks. A small range scene isolates the
// aim ray; the real level checks the buttons.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/math/space.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "game/player/bullet.h"
#include "game/player/bullet_controller.h"
#include "game/player/destroy_bullet.h"
#include "game/player/plyer_bullet_controller.h"
#include "tests/support/game_fixture.h"

namespace rm::test {
namespace {

// Destroyed objects stay listed in the world until a later frame removes them, so those already
// marked are left out. A projectile that has just ended is not counted as alive.
int countAlive(World& world, const std::string& name) {
    int n = 0;
    for (const auto& o : world.objects())
        if (o->name() == name && !o->destroying()) ++n;
    return n;
}

// A camera at the origin looking down +Z at a wall 20 units away, the cannon below it.
class Range : public GameFixture {
protected:
    // Builds the scene by hand and runs one frame, so it has been through an update before a test
    // body touches it. The world owns the objects and components; the fixture only keeps raw
    // pointers to them, which are good while this scene is loaded.
    void SetUp() override {
        loadScene("Range", [this](Engine& e) {
            World& w = e.world();
            GameObject& eye = w.createObject("camera");
            eye.setTag("MainCamera");
            eye.addComponent<Camera>();
            eye.addComponent<AudioSource>();
            wall = &w.createObject("wall");
            wall->transform().setPosition({0, 0, 20});
            // The box is 1 deep and centred at z 20, so the face towards the camera lies at z
            // 19.5. At 400 by 400 it is wide enough that no jittered ray passes beside it.
            wall->addComponent<BoxCollider>(glm::vec3(400, 400, 1));
            GameObject& robot = w.createObject("robot");
            // The clip moves nothing. It is here so that the cannon has a clip of this name to
            // play, which a test then reads back through currentClip().
            robot.addComponent<ClipPlayer>().addClip("FireWeaponArmLeft", [](GameObject&, float) {}, 0.4f);
            GameObject& spawn = w.createObject("spawn");
            spawn.transform().setPosition({3, -2, 1});
            GameObject& button = w.createObject("button");
            GameObject& host = w.createObject("weapons");
            cannon = &host.addComponent<BulletController>();
            cannon->PlayerRobot = &robot;
            cannon->RobobulletSpawn = &spawn;
            cannon->RoboFireBtn = &button;
            cannon->GSound = synthHeavyShot();
            cannon->impactEffect = [this](World& world) -> GameObject& {
                GameObject& effect = world.createObject("Impact");
                // Each effect is recorded as it is made, so the number of impacts equals the
                // number of shots whose ray met something.
                impacts.push_back(&effect);
                return effect;
            };
            cannon->bulletTemplate = [](World& world) -> GameObject& {
                GameObject& shell = world.createObject("Shell");
                shell.addComponent<RigidBody>().setUseGravity(false);
                shell.addComponent<SphereCollider>(0.1f);
                return shell;
            };
            gun = &host.addComponent<PlyerBulletController>();
            gun->GSound = synthShot();
            gun->RoboBulletPos = &spawn;
            // All five entries share the one spawn object, so a shot from the car form has a
            // muzzle too.
            for (int i = 0; i < 5; ++i) gun->carspos.emplace_back("carspos", &spawn);
            gun->PBullet1 = [](World& world) -> GameObject& {
                GameObject& slug = world.createObject("Slug");
                auto& body = slug.addComponent<RigidBody>();
                // The slug's speed is read after a frame has run; with gravity on, that step would
                // already have bent it away from the launch velocity.
                body.setUseGravity(false);
                slug.addComponent<SphereCollider>(0.1f);
                return slug;
            };
        });
        frames(1);
    }
    /// Where on the screen the impact at `effect` was aimed (the hit lies 0.2 behind it).
    glm::vec2 aimedPixel(const GameObject& effect) {
        // Undoes the offset along the wall's normal, which points to -Z. This holds for this wall
        // only; a surface facing another way would need its own normal.
        glm::vec3 hit = effect.transform().position() + glm::vec3(0, 0, 0.2f);
        Camera& eye = object("camera").requireComponent<Camera>();
        return glm::vec2(eye.worldToScreenPoint(hit, engine().screen()));
    }

    GameObject* wall = nullptr;
    BulletController* cannon = nullptr;
    PlyerBulletController* gun = nullptr;
    // Filled by the impactEffect template. The pointers are not cleared when an effect dies, so
    // read them before frames that could remove one.
    std::vector<GameObject*> impacts;
};

// Projects each impact back to the screen to recover the pixel the ray went through. The offsets
// run from -10 to +9 about the centre, so with 1920 across, 960 gives 950 to 969. If the twenty
// values are equally likely, 400 shots miss a given end about once in a billion runs.
TEST_F(Range, TheAimJittersAFewPixelsAboutTheCentre) {
    const glm::ivec2 screens[] = {{1920, 1080}, {1920, 1081}};
    for (glm::ivec2 size : screens) {
        engine().screen() = {size.x, size.y};
        impacts.clear();
        for (int i = 0; i < 400; ++i) {
            cannon->RoboFireDown();
            cannon->RoboFireUp();  // lets the next shot through at once
        }
        // Stops here if a shot was refused or missed, since the bounds below would then rest on
        // fewer samples.
        ASSERT_EQ(impacts.size(), 400u);
        // The bounds start inside out, so the first impact sets both.
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (GameObject* effect : impacts) {
            glm::vec2 p = aimedPixel(*effect);
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
            EXPECT_EQ(effect->transform().rotation(), glm::quat(1, 0, 0, 0)) << "world axes";
        }
        // x 950..969 and y 530..549: the centre row of a 1081-pixel screen is 540 as well.
        EXPECT_NEAR(lo.x, 950, 0.05f) << size.y;
        EXPECT_NEAR(hi.x, 969, 0.05f) << size.y;
        // Integer halving gives 540 for both 1080 and 1081, so the same bounds serve both screens;
        // halving in floating point would shift the second by half a pixel.
        EXPECT_NEAR(lo.y, 530, 0.05f) << size.y;
        EXPECT_NEAR(hi.y, 549, 0.05f) << size.y;
    }
    // The face at 19.5 less the 0.2 offset gives 19.3.
    EXPECT_NEAR(impacts.front()->transform().position().z, 19.3f, 1e-3f) << "0.2 out along the normal";
}

TEST_F(Range, AShotThatHitsNothingPlacesNoEffectButStillFlies) {
    world().destroy(*wall);
    // The frame carries out the destruction, so the wall's collider is gone before the ray is
    // cast.
    frames(1);
    cannon->RoboFireDown();
    EXPECT_TRUE(impacts.empty());
    ASSERT_EQ(countAlive(world(), "Shell"), 1);
    GameObject& shell = *world().find("Shell");
    // Read with no frame in between, so the launch velocity must be set within the call. Camera
    // and spawn are both unrotated here, so this checks the speed of 50 but not which of them
    // gives the direction.
    EXPECT_NEAR(glm::distance(shell.requireComponent<RigidBody>().velocity(), glm::vec3(0, 0, 50)), 0, 1e-3f);
    EXPECT_EQ(object("robot").requireComponent<ClipPlayer>().currentClip(), "FireWeaponArmLeft");
    EXPECT_FALSE(object("button").activeSelf());
}

TEST_F(Range, ALightShotLeavesAtAThousandTimesThePhysicsStep) {
    // A quarter turn of yaw carries +Z to +X, so the expected velocity shows that the shot follows
    // the spawn's rotation. With a step of 0.02 s, a thousand times the step is 20 units a second.
    object("spawn").transform().setRotation(yawRotation(90));
    wall->setActive(false);
    // Drops whatever sounded during set-up, so the list compared below holds this shot's clip
    // alone.
    audio().clearRecords();
    gun->OnRoboFireDown();
    frames(1);
    GameObject& slug = *world().find("Slug");
    EXPECT_NEAR(glm::distance(slug.requireComponent<RigidBody>().velocity(), glm::vec3(20, 0, 0)), 0, 1e-3f);
    EXPECT_EQ(audio().playedClips(), std::vector<std::string>{synthShot()->name()});
    // Fired one frame after the other handler, with no release between, so light shots have no
    // re-arm wait like the cannon's.
    gun->OnCarFireDown();
    EXPECT_EQ(countAlive(world(), "Slug"), 2) << "neither handler looks at the form";
}

TEST_F(Range, ABulletDriftsInGameTimeAndGoesAfterTwoSecondsOfRealTime) {
    Template drifting = [](World& world) -> GameObject& {
        GameObject& b = world.createObject("Drifter");
        b.addComponent<Bullet>();
        return b;
    };
    GameObject& moving = world().instantiate(drifting, {0, 0, 0}, yawRotation(90));
    // At 0.02 s a frame this is one second, so the drift speed is 0.8 units a second, and the
    // quarter turn sends it along +X.
    frames(50);
    EXPECT_NEAR(moving.transform().position().x, 0.8f, 1e-3f) << "50 frames of drift along its forward axis";

    engine().time().timeScale = 0;
    GameObject& paused = world().instantiate(drifting, {5, 0, 0}, glm::quat(1, 0, 0, 0));
    // The first bullet reaches 149 frames and is gone although game time stands still for the last
    // 99; the second is one frame short of its 100. Finding the second one by the shared name
    // proves both.
    frames(99);
    ASSERT_EQ(world().find("Drifter"), &paused);
    EXPECT_EQ(paused.transform().position(), glm::vec3(5, 0, 0));
    frames(2);
    EXPECT_EQ(countAlive(world(), "Drifter"), 0);
}

class Projectiles : public Range {
protected:
    // Has no body or collider, so physics never reports a contact for it; the tests hand one to
    // the component themselves or let its lifetime run out.
    GameObject& bullet() {
        GameObject& b = world().createObject("bullet");
        auto& end = b.addComponent<DestroyBullet>();
        end.spark = [this](World& world) -> GameObject& {
            GameObject& s = world.createObject("Spark");
            sparks.push_back(&s);
            return s;
        };
        return b;
    }
    std::vector<GameObject*> sparks;
};

TEST_F(Projectiles, AContactLeavesASparkAtEveryContactPointAndEndsTheBulletThatFrame) {
    GameObject& b = bullet();
    frames(1);
    Collider& wallCollider = wall->requireComponent<BoxCollider>();
    Collision hit{*wall, wallCollider, nullptr, {}, {}};
    // The points lie on the wall's near face with normals towards the camera, as a real contact
    // with it would have.
    for (glm::vec3 p : {glm::vec3(1, 2, 19.5f), glm::vec3(-1, 0, 19.5f), glm::vec3(0, -3, 19.5f)})
        hit.contacts.push_back({p, {0, 0, -1}, 0, nullptr, &wallCollider});
    b.requireComponent<DestroyBullet>().onCollisionEnter(hit);
    ASSERT_EQ(sparks.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(sparks[i]->transform().position(), hit.contacts[i].point);
        EXPECT_EQ(sparks[i]->transform().rotation(), glm::quat(1, 0, 0, 0));
    }
    // The mark is set within the call, but the object can still be found until the next frame
    // removes it.
    EXPECT_TRUE(b.destroying());
    frames(1);
    EXPECT_EQ(world().find("bullet"), nullptr);

    // No points, or a contact with itself: it still goes, leaving nothing.
    GameObject& quiet = bullet();
    quiet.requireComponent<DestroyBullet>().onCollisionEnter(Collision{*wall, wallCollider, nullptr, {}, {}});
    GameObject& self = bullet();
    // Names the bullet itself as the other object yet carries the three earlier points. If the
    // self check were lost, the spark count would rise from 3 to 6.
    Collision own{self, wallCollider, nullptr, hit.contacts, {}};
    self.requireComponent<DestroyBullet>().onCollisionEnter(own);
    EXPECT_EQ(sparks.size(), 3u);
    EXPECT_TRUE(quiet.destroying());
    EXPECT_TRUE(self.destroying());
}

TEST_F(Projectiles, AnUntouchedBulletIsRemovedThreeSecondsOfGameTimeLater) {
    bullet();
    // Checked on both sides of the limit: at 2.9 s the bullet is still there, at 3.1 s it is gone.
    seconds(2.9);
    EXPECT_NE(world().find("bullet"), nullptr);
    seconds(0.2);
    EXPECT_EQ(world().find("bullet"), nullptr);
}

// --- in the level, through the buttons -------------------------------------------------------------

class Armed : public GameFixture {
protected:
    void SetUp() override {
        startLevelPastOpening(1, 1);
        frames(30);
    }
};

TEST_F(Armed, HeavyFireComesAtMostOnceASecondOfGameTime) {
    tap("RoboFireBtn");
    EXPECT_EQ(countAlive(world(), "HeavyShot"), 1);
    EXPECT_FALSE(active("RoboFireBtn"));
    BulletController& cannon = object("PlayerController").requireComponent<BulletController>();
    // Calling the handler directly gets round the hidden button, so the refusal must come from the
    // controller's own state.
    cannon.RoboFireDown();
    EXPECT_EQ(countAlive(world(), "HeavyShot"), 1) << "refused while cooling";

    seconds(0.9);
    EXPECT_FALSE(active("RoboFireBtn"));
    tap("OnButtonPause");
    // Three seconds of real time would be enough for the re-arm if it did not follow the time
    // scale.
    seconds(3);
    EXPECT_FALSE(active("RoboFireBtn")) << "the re-arm waits in game time";
    tap("OnButtonResumeLevel");
    // 0.9 s before the pause and 0.1 s after it make up the full second.
    seconds(0.1);
    EXPECT_TRUE(active("RoboFireBtn"));
    EXPECT_FALSE(cannon.isFire);
    tap("RoboFireBtn");
    const std::vector<std::string> played = audio().playedClips();
    // Two shots sounded; the refused call in between left no record.
    EXPECT_EQ(std::count(played.begin(), played.end(), synthHeavyShot()->name()), 2);
}

TEST_F(Armed, ReleasingEarlyLetsAShotThroughButTheButtonStaysHidden) {
    BulletController& cannon = object("PlayerController").requireComponent<BulletController>();
    cannon.RoboFireDown();
    // The release opens the gate for the next shot but does not bring the button back; that waits
    // for the timed re-arm, still half a second away at the check below.
    cannon.RoboFireUp();
    cannon.RoboFireDown();
    EXPECT_EQ(countAlive(world(), "HeavyShot"), 2);
    seconds(0.5);
    EXPECT_FALSE(active("RoboFireBtn"));
}

TEST_F(Armed, TenLightPressesMakeTenProjectilesWithThePlayerBulletTag) {
    tap("OnRoboFireDown");
    // The one-step push gives 20 units a second; the projectile's own launch speed adds 40.
    GameObject& first = *world().find("LightShot");
    glm::vec3 muzzle = object("RoboBulletPos").transform().forward();
    // The dot product takes only the speed along the muzzle: 20 from the push plus 40 from the
    // projectile gives 60. The tolerance leaves room for a little change since the launch.
    EXPECT_NEAR(glm::dot(first.requireComponent<RigidBody>().velocity(), muzzle), 60, 0.5f);
    // Counted as they appear: the first ones may already have met the road the muzzle aims at.
    std::vector<Handle> seen{first.handle()};
    for (int i = 1; i < 10; ++i) {
        tap("OnRoboFireDown");
        // The whole world is scanned after each tap and new handles are added, so a projectile
        // that ends before the tenth press still counts. Handles are kept instead of pointers
        // because an earlier projectile may be gone by then.
        for (const auto& o : world().objects())
            if (o->name() == "LightShot" && std::find(seen.begin(), seen.end(), o->handle()) == seen.end()) {
                seen.push_back(o->handle());
                EXPECT_EQ(o->tag(), "PlayerBullet");
            }
    }
    EXPECT_EQ(seen.size(), 10u);
}

}  // namespace
}  // namespace rm::test
