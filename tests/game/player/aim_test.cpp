// Aiming in the real "Game_Play": light shots from either form converge on what the reticle at the
// centre of the view points at, "DRAG TO AIM" turns that view, the robot keeps the middle of the
// screen clear, and a shot that reaches an eagle flashes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/kit/path_mover.h"
#include "engine/math/interpolation.h"
#include "engine/math/space.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/renderer.h"
#include "engine/render/rgba_image.h"
#include "engine/script/ui_targets.h"
#include "engine/ui/tap.h"
#include "engine/ui/ui_system.h"
#include "game/enemies/enemy_robot_script.h"
#include "game/enemies/hit_flash.h"
#include "game/player/aim_point.h"
#include "game/scenes/level_content.h"
#include "tests/game/player/aim_fixture.h"

namespace rm::test {
namespace {

using Aiming = AimFixture;

TEST_F(Aiming, LightShotsConvergeOnThePointUnderTheReticle) {
    startLevelPastOpening(1, 1);
    parkEagles();
    struct Case {
        const char* what;
        const char* form;    ///< "robot" or "car"
        glm::vec2 drag;      ///< over "touchField", reference pixels, before the shot
    };
    const Case cases[] = {
        {"robot, as the level starts", "robot", {0, 0}},
        {"robot, dragged right and down (aims up into open sky)", "robot", {220, 160}},
        {"car, as it starts", "car", {0, 0}},
        {"car, dragged left", "car", {-250, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (std::string(c.form) == "car" && !active("OnCarFireDown")) {
            tap("OncarClick");
            seconds(3);
        }
        const float yawBefore = yawOf(lookRotation(aim().ray().direction));
        dragAimPad(c.drag);
        seconds(2);  // the follow camera eases the turn in
        const float turned = deltaAngle(yawBefore, yawOf(lookRotation(aim().ray().direction)));
        EXPECT_NEAR(turned, 0.1f * referenceToPixel(engine().screen(), c.drag).x, 1.5f) << "the drag turns the view";

        const glm::vec3 target = aim().point();
        GameObject* shot = fire(std::string(c.form) == "car" ? "OnCarFireDown" : "OnRoboFireDown");
        ASSERT_NE(shot, nullptr);
        const glm::vec3 from = shot->transform().position();
        // The muzzle stands off the reticle's ray: a shot along the camera's look would pass by.
        const glm::vec3 along = aim().ray().direction;
        const glm::vec3 off = (target - from) - along * glm::dot(target - from, along);
        EXPECT_GT(glm::length(off), 0.3f) << "the case would not show convergence";
        Ref<GameObject> flying("shot", shot);
        frames(2);
        ASSERT_NE(flying.tryGet(), nullptr) << "the shot is gone at once";
        const glm::vec3 flies = flying->requireComponent<RigidBody>().velocity();
        EXPECT_LT(angleBetween(flies, target - from), 0.5f) << "launched at the point";
    }
}

TEST_F(Aiming, TheReticleShowsInPlayInBothFormsAndStaysOpaqueForAGameController) {
    std::string why;
    if (!OffscreenContext::makeCurrent(&why)) GTEST_SKIP() << why;
    engine().screen() = Screen{640, 360};
    Renderer::of(engine()).setHudSource([](Engine& e) -> const UiDrawList& {
        UiSystem::of(e).build(e);
        return UiSystem::of(e).drawList();
    });
    startLevel(1, 1);
    EXPECT_FALSE(active("Reticle")) << "the opening view shows no controls";
    seconds(5.1);
    // The reticle's dot is white at the very middle of the picture.
    auto middleIsWhite = [&] {
        auto image = Renderer::of(engine()).renderOffscreen(engine(), 640, 360);
        if (!image) return false;
        const glm::u8vec4 p = image->pixel(320, 180);
        return p.r > 215 && p.g > 215 && p.b > 215;
    };
    EXPECT_TRUE(middleIsWhite()) << "robot";
    input().queuePadAxis(PadAxis::LeftY, -1);  // the controls fade while a pad drives
    seconds(1);
    input().queuePadAxis(PadAxis::LeftY, 0);
    frames(1);
    EXPECT_TRUE(middleIsWhite()) << "with a game controller";
    tap("OncarClick");
    seconds(3);
    EXPECT_TRUE(middleIsWhite()) << "car";
    tap("OnButtonPause");
    EXPECT_FALSE(active("Reticle")) << "hidden with the controls";
}

TEST_F(Aiming, TheRobotKeepsTheMiddleOfTheScreenClear) {
    startLevelPastOpening(1, 1);
    parkEagles();
    const Camera* lens = Camera::main(world());
    ASSERT_NE(lens, nullptr);
    const Screen& screen = engine().screen();
    // Rays through a block of the screen's middle (the reticle, and the road ahead below it down
    // to the turn strip) never meet the robot.
    int checked = 0;
    for (float x = -150; x <= 150; x += 50)
        for (float y = -100; y <= 400; y += 50) {
            const glm::vec2 pixel = referenceToPixel(screen, glm::vec2(1080.0f * screen.width / screen.height / 2 + x, 540 + y));
            const Ray ray = lens->screenPointToRay(pixel, screen);
            const auto hit = PhysicsWorld::of(engine()).raycast(ray, 60, LayerMask::layer(layers::Player));
            EXPECT_FALSE(hit && hit->gameObject == &object("PlayerRobot")) << "the robot covers " << x << ", " << y;
            ++checked;
        }
    EXPECT_EQ(checked, 77);
}

TEST_F(Aiming, AShotThatReachesAnEagleFlashesItAndTicks) {
    startLevelPastOpening(1, 1);
    parkEagles();
    GameObject& eagle = *eagles().front();
    placeUnderReticle(eagle, 14);
    HitFlash& flash = eagle.requireComponent<HitFlash>();
    MeshRenderer* body = nullptr;
    for (Transform* part : eagle.transform().children())
        if (part->gameObject().name().rfind("EagleModel", 0) == 0) body = part->gameObject().getComponent<MeshRenderer>();
    ASSERT_NE(body, nullptr);
    const glm::vec3 ownGlow = body->material.emissive;
    frames(2);
    audio().clearRecords();

    ASSERT_NE(fire("OnRoboFireDown"), nullptr);
    bool flashed = false;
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
    EXPECT_EQ(body->material.emissive, ownGlow) << "the glow fades back to the eagle's own";
}

}  // namespace
}  // namespace rm::test
