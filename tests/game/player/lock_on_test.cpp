// Lock-on in the real "Game_Play": the living eagle nearest the reticle within the cone, in range
// and in sight is marked and light shots bend onto it; one far off the reticle is left alone.
#include <gtest/gtest.h>

#include <string>

#include "engine/math/space.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/image.h"
#include "game/enemies/health_bar_view.h"
#include "game/enemies/hit_flash.h"
#include "game/player/aim_point.h"
#include "game/player/enemy_targets.h"
#include "game/player/lock_on.h"
#include "tests/game/player/aim_fixture.h"

namespace rm::test {
namespace {

class LockOnPlay : public AimFixture {
protected:
    GameObject* locked() { return LockOn::of(world())->locked(); }
    /// Starts level 1 with the view tilted up to look out level, so that eagles placed along the
    /// reticle's ray fly above the road.
    void startLookingOut() {
        startLevelPastOpening(1, 1);
        dragAimPad({0, 150});
        frames(2);
        ASSERT_GT(aim().ray().direction.y, -0.05f);
    }
    Image& health(GameObject& enemy) {
        for (Transform* part : enemy.transform().children())
            if (part->gameObject().getComponent<HealthBarView>()) return *part->gameObject().getComponent<Image>();
        throw std::runtime_error("no health bar");
    }
};

TEST_F(LockOnPlay, LocksTheLivingEagleNearestTheReticleInRangeAndSight) {
    startLookingOut();
    std::vector<GameObject*> e = eagles();
    ASSERT_GE(e.size(), 2u);
    struct Place {
        float distance, sideways, up;
    };
    struct Case {
        const char* what;
        Place first, second;
        bool secondAlive;
        bool wall;     ///< a wall halfway along the reticle's ray
        int expected;  ///< eagle locked, -1 for none
    };
    const Place away{400, 0, 0};  // beyond range: never locked
    const Case cases[] = {
        {"on the reticle", {25, 0, 0}, away, true, false, 0},
        {"12 degrees up", {25, 0, 5.3f}, away, true, false, 0},
        {"12 degrees aside, its body within the cone", {25, 5.3f, 0}, away, true, false, 0},
        {"17 degrees aside", {25, 7.6f, 0}, away, true, false, -1},
        {"17 degrees aside but near: its body looks bigger", {8, 2.4f, 0}, away, true, false, 0},
        {"behind a wall", {30, 0, 0}, away, true, true, -1},
        {"out of range", {95, 0, 0}, away, true, false, -1},
        {"the one nearer the reticle, though farther away", {15, 2.5f, 0}, {40, 1, 0}, true, false, 1},
        {"a dying one is passed over", {15, 2.5f, 0}, {40, 1, 0}, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        parkEagles();
        placeUnderReticle(*e[0], c.first.distance, c.first.sideways, c.first.up);
        placeUnderReticle(*e[1], c.second.distance, c.second.sideways, c.second.up);
        health(*e[1]).setFillAmount(c.secondAlive ? 1.0f : 0.0f);
        GameObject* wall = nullptr;
        if (c.wall) {
            wall = &world().createObject("TestWall");
            wall->transform().setPosition(aim().ray().at(15));
            wall->transform().setRotation(lookRotation(aim().ray().direction));
            wall->addComponent<BoxCollider>(glm::vec3(20, 20, 0.5f));
        }
        frames(2);
        EXPECT_EQ(locked(), c.expected < 0 ? nullptr : e[static_cast<size_t>(c.expected)]);
        EXPECT_EQ(active("LockOnMarker"), c.expected >= 0) << "the marker shows with the lock";
        health(*e[1]).setFillAmount(1);
        if (wall) world().destroy(*wall);
        frames(1);
    }
}

TEST_F(LockOnPlay, BendsAShotOntoALockedEagleAndLeavesOneFarOffAlone) {
    startLookingOut();
    struct Case {
        const char* what;
        const char* button;
        float sideways, up;  ///< of the eagle from the reticle's ray, 25 units out
        bool hits;
    };
    const Case cases[] = {
        {"robot, 3 units aside", "OnRoboFireDown", 3, 0, true},
        {"robot, 3 units up", "OnRoboFireDown", 0, 3, true},
        {"robot, 20 units aside: no lock", "OnRoboFireDown", 20, 0, false},
        {"car, 3.5 units aside and up", "OnCarFireDown", -2.5f, 2.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (std::string(c.button) == "OnCarFireDown" && !active("OnCarFireDown")) {
            tap("OncarClick");
            seconds(3);
        }
        parkEagles();
        GameObject& eagle = *eagles().front();
        placeUnderReticle(eagle, 25, c.sideways, c.up);
        frames(2);
        EXPECT_EQ(locked() == &eagle, c.hits) << "locked";
        const HitFlash& flash = eagle.requireComponent<HitFlash>();
        const int before = flash.hits();
        GameObject* shot = fire(c.button);
        ASSERT_NE(shot, nullptr);
        // Straight on, the shot would pass the eagle's body by (its sphere is 1.3 units).
        const glm::vec3 from = shot->transform().position();
        const glm::vec3 along = glm::normalize(aim().point() - from);
        const glm::vec3 centre = aimCentreOf(eagle);
        const float straightMiss = glm::length((centre - from) - along * glm::dot(centre - from, along));
        EXPECT_GT(straightMiss, 2.0f) << "a straight shot would hit anyway";
        const float nearest = closestApproach(*shot, centre);
        if (c.hits) {
            EXPECT_GT(flash.hits(), before) << "the shot passed " << nearest << " from the eagle's middle";
        } else {
            EXPECT_EQ(flash.hits(), before);
            EXPECT_GT(nearest, 10.0f) << "the shot bent towards an eagle it had no lock on";
        }
    }
}

}  // namespace
}  // namespace rm::test
