// Every view the player can pick keeps the player in sight, in the real "Game_Play": the follow
// camera's CAM views under each VIEW preset in both forms, the chase level's views, and an eagle
// between the camera and the player shows see-through while its health bar hides.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/kit/path_mover.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "game/cameras/camera_switch.h"
#include "game/cameras/smooth_follow.h"
#include "game/cameras/sight_clearing.h"
#include "game/enemies/enemy_robot_script.h"
#include "game/enemies/health_bar_view.h"
#include "game/scenes/level_content.h"
#include "tests/support/game_fixture.h"

namespace rm::test {
namespace {

// The fixture's helpers judge a view by geometry, not by its number: they project the player
// through the main camera and cast a ray from the camera to the player. The tests go through the
// forms, presets and views by button or key, wait for the camera to come to rest and then call
// that check. SightClearing on the main camera is what the ray's findings are compared with: an
// object in the way is acceptable if it is shown see-through. The last test places an eagle by
// hand and follows its fade from hidden to restored.
class PlayViews : public GameFixture {
protected:

    SightClearing& clearing() { return object("mc").requireComponent<SightClearing>(); }

    /// The main camera sits above the ground, the player's middle is on screen in front of it, and
    /// whatever a ray from the camera to it meets shows see-through.
    void expectPlayerInView(const std::string& view) {
        Camera* camera = Camera::main(world());
        // In a helper, ASSERT leaves just the helper; the calling test goes on with its next view.
        ASSERT_NE(camera, nullptr) << view;
        GameObject* player = world().findWithTag("Player");
        ASSERT_NE(player, nullptr) << view;
        const glm::vec3 eye = camera->transform().position();
        // The player's position is at its foot; one unit up is about the middle of the body.
        const glm::vec3 focus = player->transform().position() + glm::vec3(0, 1, 0);
        EXPECT_GT(eye.y, player->transform().position().y + 0.3f) << view << ": the camera is at the ground";
        const Screen& screen = engine().screen();
        const glm::vec3 at = camera->worldToScreenPoint(focus, screen);
        // The depth is checked as well as x and y, because a point behind the camera can still
        // project to coordinates inside the screen.
        EXPECT_GT(at.z, camera->nearClip) << view << ": the player is behind the camera";
        EXPECT_TRUE(at.x > 0 && at.x < screen.width && at.y > 0 && at.y < screen.height)
            << view << ": the player is off screen at " << at.x << ", " << at.y;
        // Leaves out the player, whom the ray would meet at its end, both kinds of projectile, and
        // the ground, so that what remains are bodies that could hide the player.
        const LayerMask solid = ~(LayerMask::layer(layers::Player) | LayerMask::layer(layers::PlayerProjectile) |
                                  LayerMask::layer(layers::EnemyProjectile) | LayerMask::layer(layers::Ground));
        // The direction is not of unit length, so the distance is passed on its own; the ray ends
        // at the player and things behind don't count.
        for (const RaycastHit& hit : PhysicsWorld::of(engine()).raycastAll(eye, focus - eye, glm::length(focus - eye), solid)) {
            // A collider may sit on a part of a larger body. The object that owns the rigid body
            // is the one to ask about; without a rigid body it is the hit object itself.
            GameObject& body = hit.rigidbody ? hit.rigidbody->gameObject() : *hit.gameObject;
            EXPECT_TRUE(clearing().seeThrough(body)) << view << ": " << body.name() << " hides the player";
        }
    }

    /// Steps through the four CAM views under each of the three VIEW presets.
    void expectEveryFollowView(const std::string& form) {
        for (int preset = 1; preset <= 3; ++preset) {
            // Tapped before the views are checked, so each round runs under the next preset. With
            // four views per round, the fourth SwitchCamera tap brings the view number back to
            // where the round began.
            tap("OnCamera");
            for (int view = 0; view < 4; ++view) {
                // Gives the following camera time to reach the new view before it is judged.
                seconds(1.5);
                expectPlayerInView(form + ", VIEW " + std::to_string(preset) + ", CAM " + std::to_string(view));
                tap("SwitchCamera");
            }
        }
    }
};

TEST_F(PlayViews, EveryFollowViewFramesTheRobotAndTheCar) {
    startLevelPastOpening(1, 1);
    expectEveryFollowView("robot");
    // Button names differ by level: this one is OncarClick, the chase level's is OnCarClick.
    tap("OncarClick");
    seconds(3);
    expectEveryFollowView("car");
    // The form flag's own diagnostic line is the HUD's rule; no other error line may appear.
    for (const std::string& line : log().texts(LogLevel::Error))
        EXPECT_EQ(line.rfind("check _value:", 0), 0u) << "error line while the views change: " << line;
}

TEST_F(PlayViews, EveryChaseViewFramesTheFormOnShow) {
    startLevelPastOpening(2, 2);
    EXPECT_FALSE(active("SwitchCamera"));
    EXPECT_TRUE(active("horizontalTouch")) << "the strip turns the form on show there too";
    for (const char* form : {"robot", "car"}) {
        if (std::string(form) == "car") {
            tap("OnCarClick");
            seconds(5.5);
        }
        for (int view = 0; view < 4; ++view) {
            seconds(2.5);
            expectPlayerInView(std::string("chase level, ") + form + ", CAM " + std::to_string(view));
            tap("CameraSwitch");
        }
    }
}

// In the chase level a wall just behind the chase point does not pull the camera onto the
// player's head: the camera stays back, the player stays in the frame, the wall shows see-through.
TEST_F(PlayViews, AWallJustBehindTheChasePointKeepsThePlayerInTheFrame) {
    startLevelPastOpening(2, 2);
    seconds(1);
    Camera* camera = Camera::main(world());
    ASSERT_NE(camera, nullptr);
    const glm::vec3 chasePoint = object("PlayerRobot").transform().position() + glm::vec3(0, 4.8f, 0);
    const glm::vec3 back = glm::normalize(camera->transform().position() - chasePoint);
    GameObject& wall = world().createObject("Wall");
    wall.transform().setPosition(chasePoint + back * 1.2f);
    wall.transform().setLocalScale(glm::vec3(1.0f));
    wall.addComponent<BoxCollider>(glm::vec3(1.0f));
    wall.addComponent<MeshRenderer>(makeBox(), Material{});
    seconds(1);
    EXPECT_GT(glm::distance(camera->transform().position(), chasePoint), 8.0f) << "the camera was pulled in";
    expectPlayerInView("a wall behind the chase point");
}

TEST_F(PlayViews, CAndRDoWhatTheReadmeSaysInEveryForm) {
    startLevelPastOpening(1, 1);
    CameraSwitch& views = object("mc").requireComponent<CameraSwitch>();
    for (const char* form : {"robot", "car"}) {
        if (std::string(form) == "car") {
            tap("OncarClick");
            seconds(3);
        }
        GameObject* before = object("mc").requireComponent<SmoothFollow>().target.tryGet();
        input().queueKey(Key::C, true);
        frames(1);
        input().queueKey(Key::C, false);
        frames(1);
        EXPECT_NE(object("mc").requireComponent<SmoothFollow>().target.tryGet(), before) << form << ": C steps the view";
    }
    // Paused, the keys rest.
    tap("OnButtonPause");
    const int paused = views.Switch;
    input().queueKey(Key::C, true);
    frames(1);
    input().queueKey(Key::C, false);
    frames(1);
    EXPECT_EQ(views.Switch, paused);
    tap("OnButtonResumeLevel");

    ASSERT_NE(views.Switch, 0);
    input().queueKey(Key::R, true);
    frames(2);
    input().queueKey(Key::R, false);
    frames(1);
    EXPECT_EQ(object("mc").requireComponent<CameraSwitch>().Switch, 0) << "R reloads the level";
    EXPECT_TRUE(world().findIncludingInactive("PlayerRobot")->activeSelf()) << "the level begins in robot form";
}

TEST_F(PlayViews, AnEagleBetweenTheCameraAndThePlayerShowsSeeThrough) {
    startLevelPastOpening(1, 1);
    GameObject* eagle = nullptr;
    // Matches names that begin with Eagle; if there are several, the last one found is used.
    for (EnemyRobotScript* e : world().findObjectsOfType<EnemyRobotScript>())
        if (e->gameObject().name().rfind("Eagle", 0) == 0) eagle = &e->gameObject();
    ASSERT_NE(eagle, nullptr);
    // The mover and the enemy script are stopped so that neither moves the eagle away from where
    // the test puts it.
    eagle->requireComponent<PathMover>().stop();
    eagle->requireComponent<EnemyRobotScript>().setEnabled(false);
    MeshRenderer* body = nullptr;
    for (Transform* part : eagle->transform().children())
        if (part->gameObject().name().rfind("EagleModel", 0) == 0) body = part->gameObject().getComponent<MeshRenderer>();
    ASSERT_NE(body, nullptr);
    // Kept from before the fade, both as the measure for the fading checks and for the exact
    // comparison at the end.
    const float opaque = body->material.baseColor.a;

    auto placeBetween = [&] {
        const glm::vec3 eye = object("mc").transform().position();
        const glm::vec3 focus = object("PlayerRobot").transform().position() + glm::vec3(0, 1, 0);
        // The eagle's body rides 1.6 over its origin: put the body on the line.
        eagle->transform().setPosition(glm::mix(eye, focus, 0.5f) - glm::vec3(0, 1.6f, 0));
    };
    // Placed anew before each frame because the camera may move, and repeated because the fade
    // takes several frames.
    for (int i = 0; i < 25; ++i) {
        placeBetween();
        frames(1);
    }
    EXPECT_TRUE(clearing().seeThrough(*eagle));
    EXPECT_TRUE(body->material.transparent);
    EXPECT_LT(body->material.baseColor.a, 0.5f * opaque);
    HealthBarView* bar = nullptr;
    for (Transform* part : eagle->transform().children())
        if (auto* view = part->gameObject().getComponent<HealthBarView>()) bar = view;
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->shown()) << "nearer the camera than the player, the bar would cover the view";

    // Just beyond the player, the bar shows no taller than its share of the screen.
    const glm::vec3 eye = object("mc").transform().position();
    const glm::vec3 player = object("PlayerRobot").transform().position();
    glm::vec3 away = player - eye;
    // The camera looks down from above, so the line past the player would lead into the ground;
    // flattened, the eagle stays at the player's height, 1.5 units further away.
    away.y = 0;
    eagle->transform().setPosition(player + glm::normalize(away) * 1.5f);
    frames(2);
    EXPECT_TRUE(bar->shown());
    Camera& lens = *Camera::main(world());
    // The offset from the bar's centre to its edge, along the camera's up direction so that it
    // projects at full height. The world scale is used because parents may scale the bar too.
    const glm::vec3 up = lens.transform().up() * (0.16f * bar->transform().lossyScale().y);
    const glm::vec3 top = lens.worldToScreenPoint(bar->transform().position() + up, engine().screen());
    const glm::vec3 foot = lens.worldToScreenPoint(bar->transform().position() - up, engine().screen());
    // On a screen 1000 pixels high the bar may take up at most 36.
    EXPECT_LE(std::abs(top.y - foot.y), 0.036f * engine().screen().height);
    // Shows that the limit is kept by shrinking the bar, not just by its distance.
    EXPECT_LT(bar->transform().localScale().y, 1.0f);

    // Hovering at the lens, it all but vanishes.
    for (int i = 0; i < 25; ++i) {
        // Follows the camera each frame. Lowering the origin by 1.6 brings the body level with the
        // lens, 0.3 to its side.
        eagle->transform().setPosition(object("mc").transform().position() + glm::vec3(0.3f, -1.6f, 0));
        frames(1);
    }
    EXPECT_LT(body->material.baseColor.a, 0.1f * opaque);

    // Far off the line of sight; the second that follows leaves time to fade back in.
    eagle->transform().setPosition(object("PlayerRobot").transform().position() + glm::vec3(40, 5, 40));
    seconds(1);
    EXPECT_FALSE(clearing().seeThrough(*eagle));
    EXPECT_FALSE(body->material.transparent) << "clear of the view it shows as it was";
    // Compared for equality: the material must get its old value back, not merely come near it.
    EXPECT_EQ(body->material.baseColor.a, opaque);
}

}  // namespace
}  // namespace rm::test
