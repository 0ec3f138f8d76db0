// Aiming in the real "Game_Play": the aim assist's pick, "DRAG TO AIM" turning where light shots
// fly in both forms, and the hit marker on an eagle a shot reaches.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/kit/path_mover.h"
#include "engine/math/interpolation.h"
#include "engine/math/space.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "engine/script/ui_targets.h"
#include "engine/ui/tap.h"
#include "game/enemies/enemy_robot_script.h"
#include "game/enemies/health_bar_view.h"
#include "game/enemies/hit_flash.h"
#include "game/player/muzzle_aim.h"
#include "tests/support/game_fixture.h"

namespace rm::test {
namespace {

// Checks where light shots go, first by calling the target pick with a fixed muzzle and then by
// firing through the HUD buttons and measuring the shots' velocity. The eagles are parked out of
// range at the start of each test, because one left near the line of fire would bend a shot and
// spoil the measured angle. A test then brings back just the eagles it needs. Input and shots need
// frames in between: a touch step is read on a frame, and a new shot gets two before its velocity
// is read.
class Aiming : public GameFixture {
protected:

    std::vector<GameObject*> eagles() {
        std::vector<GameObject*> out;
        // Other enemies carry the same script, so the name has to begin with "Eagle". The order is
        // the world's own, and the pick test relies on it to address eagles 0 and 1.
        for (EnemyRobotScript* e : world().findObjectsOfType<EnemyRobotScript>())
            if (e->gameObject().name().rfind("Eagle", 0) == 0) out.push_back(&e->gameObject());
        return out;
    }
    /// Parks every eagle far off, still and harmless, so that only the ones a test places count.
    void parkEagles() {
        int i = 0;
        for (GameObject* e : eagles()) {
            // The mover is stopped before the eagle is placed, otherwise it could carry the eagle
            // back along its path.
            e->requireComponent<PathMover>().stop();
            e->requireComponent<EnemyRobotScript>().setEnabled(false);
            // About 700 units from the origin, far beyond the range of 90 used below, and 20 apart
            // so that they do not overlap.
            e->transform().setPosition({500.0f + 20 * i++, 40, 500});
        }
    }
    /// Fires one light shot through the visible fire button and returns it.
    GameObject* fire(const std::string& button) {
        tap(button);
        GameObject* shot = nullptr;
        // The loop runs on after a match, so with several shots in the air the last one in the
        // world's list is returned. The result is null when the tap fired nothing.
        for (const auto& o : world().objects())
            if (o->name() == "LightShot" && !o->destroying()) shot = o.get();
        return shot;
    }
};

TEST_F(Aiming, AssistPicksTheNearestLivingEnemyInsideTheCone) {
    startLevelPastOpening(1, 1);
    parkEagles();
    std::vector<GameObject*> e = eagles();
    ASSERT_GE(e.size(), 2u);
    // Finds the bar among the eagle's direct children by its view component and returns the image
    // whose fill stands for the health. It throws when there is none, so a changed prefab fails
    // loudly.
    auto health = [](GameObject* enemy) -> Image& {
        for (Transform* part : enemy->transform().children())
            if (part->gameObject().getComponent<HealthBarView>()) return *part->gameObject().getComponent<Image>();
        throw std::runtime_error("no health bar");
    };
    // The eagles' bodies ride 1.6 over their origins; the muzzle looks down +Z from the origin.
    const glm::vec3 lift{0, 1.6f, 0};
    struct Place {
        glm::vec3 at;
        bool alive;
    };
    struct Case {
        const char* what;
        std::vector<Place> places;  ///< eagles 0 and 1
        int expected;               ///< the eagle picked, -1 for none
    };
    // Offsets are the distance ahead times the tangent of the angle. With 30 ahead, 30 * 0.0524 =
    // 1.57 aside is 3 degrees, inside the 4 allowed sideways, and 3.15 is 6 degrees, outside.
    // Upwards the limit is 20, so 15 degrees passes and 30 does not. Of two eagles in the cone the
    // nearer wins even when it lies further off the axis: 0.5 at 20 is 1.4 degrees, 0.5 at 40 is
    // 0.7.
    const Case cases[] = {
        {"straight ahead", {{{0, 0, 30}, true}}, 0},
        {"3 degrees off", {{{30 * 0.0524f, 0, 30}, true}}, 0},
        {"6 degrees off", {{{30 * 0.105f, 0, 30}, true}}, -1},
        {"15 degrees up", {{{0, 30 * 0.268f, 30}, true}}, 0},
        {"30 degrees up", {{{0, 30 * 0.577f, 30}, true}}, -1},
        {"behind", {{{0, 0, -30}, true}}, -1},
        {"too far", {{{0, 0, 120}, true}}, -1},
        {"the nearer of two", {{{0.5f, 0, 40}, true}, {{-0.5f, 0, 20}, true}}, 1},
        {"a dying one is skipped", {{{0.5f, 0, 40}, true}, {{0, 0, 20}, false}}, 0},
        {"the near one outside the cone loses", {{{0, 0, 60}, true}, {{8, 0, 20}, true}}, 0},
    };
    for (const Case& c : cases) {
        // Parks them again for each case, since a case with one place would otherwise still have
        // eagle 1 standing where the case before it left it.
        parkEagles();
        for (size_t i = 0; i < c.places.size(); ++i) {
            // The places name where the body should be, so the origin goes 1.6 lower.
            e[i]->transform().setPosition(c.places[i].at - lift);
            // An empty bar marks the eagle as dying while its object is still there, which is the
            // state the pick must pass over.
            health(e[i]).setFillAmount(c.places[i].alive ? 1.0f : 0.0f);
        }
        glm::vec3 point{0};
        // The last three numbers are the sideways limit and the upward limit in degrees, and the
        // range. The point to aim at comes back through the last argument.
        GameObject* picked = MuzzleAim::pickTarget(world(), {0, 0, 0}, {0, 0, 1}, 4, 20, 90, point);
        EXPECT_EQ(picked, c.expected < 0 ? nullptr : e[static_cast<size_t>(c.expected)]) << c.what;
        if (picked) {
            const Transform& t = picked->transform();
            // The lift is turned with the eagle, so the aim point must follow the body even when
            // the eagle is tilted.
            EXPECT_NEAR(glm::distance(point, t.position() + t.rotation() * lift), 0, 1e-3) << c.what << ": aimed off its body";
        }
    }
}

TEST_F(Aiming, DragToAimTurnsWhereLightShotsFlyInBothForms) {
    startLevelPastOpening(1, 1);
    parkEagles();
    struct Form {
        const char* name;
        const char* button;
    };
    for (const Form& form : {Form{"robot", "OnRoboFireDown"}, Form{"car", "OnCarFireDown"}}) {
        if (std::string(form.name) == "car") {
            tap("OncarClick");
            // Waits out the morph, so that the car is the active player and its fire button can be
            // tapped.
            seconds(3);
        }
        // Looked up by tag in each round, because robot and car are different objects.
        GameObject* player = world().findWithTag("Player");
        ASSERT_NE(player, nullptr);
        const float heading = yawOf(player->transform().rotation());
        GameObject* straight = fire(form.button);
        ASSERT_NE(straight, nullptr) << form.name;
        frames(2);
        const float before = yawOf(lookRotation(straight->requireComponent<RigidBody>().velocity()));
        EXPECT_NEAR(deltaAngle(heading, before), 0, 3) << form.name << ": a shot with no drag flies ahead";

        // 200 reference pixels of drag to the right on the aim pad: a tenth of a degree a pixel.
        const Screen& screen = engine().screen();
        // The drag is given in reference pixels but turns the aim by screen pixels, so the
        // expected angle depends on the screen's scale: 20 degrees at a scale of 1, 10 at a half.
        const float degrees = 0.1f * referenceToPixel(screen, {200, 0}).x;
        const glm::vec2 pad = *uiCentreOf(engine(), "touchField");
        input().queueTouchDown(5, pad);
        // Down, move and up each get a frame of their own, so the pad sees a drag and not a touch
        // that begins and ends at once.
        frames(1);
        input().queueTouchMove(5, pad + referenceToPixel(screen, {200, 0}));
        frames(1);
        input().queueTouchUp(5, pad + referenceToPixel(screen, {200, 0}));
        frames(2);
        GameObject* turned = fire(form.button);
        ASSERT_NE(turned, nullptr) << form.name;
        frames(2);
        const float after = yawOf(lookRotation(turned->requireComponent<RigidBody>().velocity()));
        // Measured against the first shot and not the heading, so a small constant offset of the
        // muzzle cancels out. A positive difference is a turn to the right.
        EXPECT_NEAR(deltaAngle(before, after), degrees, 2) << form.name << ": the drag turned the shot";
        // Drag back, for the next form.
        input().queueTouchDown(5, pad);
        frames(1);
        input().queueTouchMove(5, pad - referenceToPixel(screen, {200, 0}));
        frames(1);
        input().queueTouchUp(5, pad - referenceToPixel(screen, {200, 0}));
        frames(2);
    }
}

TEST_F(Aiming, AShotThatReachesAnEagleFlashesItAndTicks) {
    startLevelPastOpening(1, 1);
    parkEagles();
    GameObject& eagle = *eagles().front();
    // 0.6 aside at 14 ahead is about 2.5 degrees off, so a shot flying dead straight would pass
    // beside the eagle's centre.
    GameObject& robot = object("PlayerRobot");
    // A little off the robot's heading: the assist bends the shot onto it.
    const glm::vec3 ahead = robot.transform().position() + robot.transform().rotation() * glm::vec3(0.6f, 0, 14);
    eagle.transform().setPosition(glm::vec3(ahead.x, robot.transform().position().y + 0.3f, ahead.z));
    HitFlash& flash = eagle.requireComponent<HitFlash>();
    MeshRenderer* body = nullptr;
    for (Transform* part : eagle.transform().children())
        if (part->gameObject().name().rfind("EagleModel", 0) == 0) body = part->gameObject().getComponent<MeshRenderer>();
    ASSERT_NE(body, nullptr);
    // A copy, because the flash changes the material in place.
    const glm::vec3 ownGlow = body->material.emissive;
    frames(2);
    // Clears what was played so far, so a hit marker found below must come from this shot.
    audio().clearRecords();

    ASSERT_NE(fire("OnRoboFireDown"), nullptr);
    bool flashed = false;
    // Allows up to 60 frames, 1.2 s, for the flight and stops at the first flashing frame, while
    // the glow is still strong enough for the check on its red part.
    for (int i = 0; i < 60 && !flashed; ++i) {
        frames(1);
        flashed = flash.flashing();
    }
    ASSERT_TRUE(flashed) << "the shot never reached the eagle";
    EXPECT_EQ(flash.hits(), 1);
    EXPECT_GT(body->material.emissive.r, ownGlow.r + 0.3f);
    const auto played = audio().playedClips();
    EXPECT_NE(std::find(played.begin(), played.end(), "hit_marker"), played.end());
    seconds(0.3);
    EXPECT_FALSE(flash.flashing());
    // Compared exactly: a fade that stopped just short of the start value would leave the eagle a
    // little brighter after every hit.
    EXPECT_EQ(body->material.emissive, ownGlow) << "the glow fades back to the eagle's own";
}

}  // namespace
}  // namespace rm::test
