// Camera maths: rays through screen points, world points to the screen, picking the main camera.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

#include "engine/math/space.h"
#include "engine/render/camera.h"
#include "tests/support/engine_fixture.h"

namespace rm::test {
namespace {

// Checks that a camera's screen rays and its projection of world points agree with each other, and
// which camera a world reports as its main one. The parameterised tests build one camera from a
// PoseCase, shoot rays through window pixels and project points on those rays back to the pixels
// they came from. The plain tests use a default camera, or several cameras whose tag, enabled flag
// and active state change step by step. Pixel positions count from the top-left of this 1280 x 720
// window.
const Screen kScreen{1280, 720};

void expectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct PoseCase {
    const char* name;
    glm::vec3 position;
    glm::vec3 euler;
    // Fractions of the window as x, y, width, height, with y counted from the bottom: a y of 0.5
    // with height 0.5 is the upper half.
    glm::vec4 viewport;
};

void PrintTo(const PoseCase& c, std::ostream* os) { *os << c.name; }

class RenderCameraRay : public EngineFixture, public ::testing::WithParamInterface<PoseCase> {
protected:
    // Each call adds another camera object to the world, so a test calls this once and keeps the
    // reference.
    Camera& camera() {
        GameObject& o = world().createObject("Camera");
        o.transform().setPosition(GetParam().position);
        o.transform().setEulerAngles(GetParam().euler);
        Camera& c = o.addComponent<Camera>();
        c.viewport = GetParam().viewport;
        return c;
    }
    // The centre of the camera's viewport in window pixels, origin top-left.
    glm::vec2 viewportCentre(const Camera& c) {
        glm::ivec4 r = c.pixelRect(kScreen);
        // pixelRect counts y from the bottom, so it is flipped here. The top-left quarter starts
        // at y 360 and is 360 high, which puts its centre at 720 - (360 + 180) = 180.
        return {r.x + r.z * 0.5f, kScreen.height - (r.y + r.w * 0.5f)};
    }
};

TEST_P(RenderCameraRay, ThroughTheViewportCentreFollowsForward) {
    Camera& c = camera();
    Ray ray = c.screenPointToRay(viewportCentre(c), kScreen);
    expectNear(ray.direction, c.transform().forward());
    // Rays start on the near plane, not at the camera's position.
    expectNear(ray.origin, c.transform().position() + c.transform().forward() * c.nearClip, 1e-3f);
}

TEST_P(RenderCameraRay, WorldToScreenInvertsTheRay) {
    Camera& c = camera();
    // The window corners lie outside the half and quarter viewports, so the mapping has to hold
    // beyond the viewport's own rectangle too.
    for (glm::vec2 pixel : {glm::vec2(0, 0), glm::vec2(1279, 719), glm::vec2(900, 100), viewportCentre(c)}) {
        Ray ray = c.screenPointToRay(pixel, kScreen);
        glm::vec3 world = ray.at(25.0f);
        glm::vec3 back = c.worldToScreenPoint(world, kScreen);
        EXPECT_NEAR(back.x, pixel.x, 0.05f);
        EXPECT_NEAR(back.y, pixel.y, 0.05f);
        // The returned z is depth along forward, not distance along the ray, so off-centre pixels
        // give less than the centre does.
        EXPECT_NEAR(back.z, glm::dot(world - c.transform().position(), c.transform().forward()), 1e-3f);
    }
    // A point one unit behind the camera must give a negative z.
    EXPECT_LT(c.worldToScreenPoint(c.transform().position() - c.transform().forward(), kScreen).z, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Render, RenderCameraRay,
    ::testing::Values(PoseCase{"identity", {0, 0, 0}, {0, 0, 0}, {0, 0, 1, 1}},
                      PoseCase{"yawed_right", {3, 1, -2}, {0, 90, 0}, {0, 0, 1, 1}},
                      PoseCase{"pitched_down_and_yawed", {0, 10, 0}, {30, 45, 0}, {0, 0, 1, 1}},
                      PoseCase{"rolled", {1, 2, 3}, {0, 0, 20}, {0, 0, 1, 1}},
                      PoseCase{"right_half_viewport", {0, 5, -5}, {20, 10, 0}, {0.5f, 0, 0.5f, 1}},
                      PoseCase{"top_left_quarter_viewport", {0, 0, 0}, {0, 0, 0}, {0, 0.5f, 0.5f, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

using RenderCamera = EngineFixture;

TEST_F(RenderCamera, RayTowardsTheTopRightCornerGoesUpAndRight) {
    Camera& c = world().createObject("Camera").addComponent<Camera>();
    Ray ray = c.screenPointToRay({1280, 0}, kScreen);
    EXPECT_GT(ray.direction.x, 0.0f);
    EXPECT_GT(ray.direction.y, 0.0f);
    // Vertical field of view 60 degrees: the top edge is 30 degrees above forward.
    Ray top = c.screenPointToRay({640, 0}, kScreen);
    // Pixel x 640 is the middle column, so the direction has no sideways part and atan2 of y and z
    // is the elevation.
    EXPECT_NEAR(glm::degrees(std::atan2(top.direction.y, top.direction.z)), 30.0f, 1e-3f);
}

using RenderCameraMain = EngineFixture;

TEST_F(RenderCameraMain, PrefersTheTaggedEnabledCameraOnAnActiveObject) {
    EXPECT_EQ(Camera::main(world()), nullptr);
    Camera& first = world().createObject("A").addComponent<Camera>();
    // Without a tagged camera, an untagged one serves as the fallback.
    EXPECT_EQ(Camera::main(world()), &first);

    GameObject& taggedObject = world().createObject("B");
    taggedObject.setTag("MainCamera");
    Camera& tagged = taggedObject.addComponent<Camera>();
    EXPECT_EQ(Camera::main(world()), &tagged);

    tagged.setEnabled(false);
    EXPECT_EQ(Camera::main(world()), &first);
    tagged.setEnabled(true);
    // The component is enabled again by now, so only the inactive object can rule the tagged
    // camera out.
    taggedObject.setActive(false);
    EXPECT_EQ(Camera::main(world()), &first);
    first.setEnabled(false);
    EXPECT_EQ(Camera::main(world()), nullptr);
}

}  // namespace
}  // namespace rm::test
