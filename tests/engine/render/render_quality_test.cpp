// The renderer's quality: a render scale below 1 draws the 3D scene into a smaller buffer and
// stretches it over the whole target, shadows and fog follow their switches.
#include "engine/render/environment.h"
#include "tests/engine/render/render_fixture.h"

namespace rm::test {
namespace {

class RenderQualityTest : public RenderFixture {};

TEST_F(RenderQualityTest, RenderScaleShrinksTheSceneBufferAndStillFillsTheTarget) {
    const glm::vec3 sky{0.2f, 0.4f, 0.8f};
    addCamera({0, 0, 0}, {0, 0, 1}, sky);
    addMesh(makeBox(), {0, 0, 5}, unlit({1, 0, 0, 1}));
    // Sizes are the 160 x 90 target times the scale, with halves rounded up: 0.75 gives 120 x
    // 67.5, hence 68. The last case shows the lower limit: 0.1 is raised to 0.25, giving 40 x
    // 22.5, hence 23.
    const struct {
        float scale;
        int width, height;
    } cases[] = {{0.5f, 80, 45}, {0.75f, 120, 68}, {1.0f, kWidth, kHeight}, {0.1f, 40, 23}};
    for (const auto& c : cases) {
        renderer().setQuality({c.scale, true, true});
        RgbaImage image = shot();
        ASSERT_EQ(image.width, kWidth) << "the picture keeps the target's size";
        EXPECT_EQ(renderer().stats().sceneWidth, c.width) << c.scale;
        EXPECT_EQ(renderer().stats().sceneHeight, c.height) << c.scale;
        // Stretching mixes neighbouring pixels, so the samples stay clear of the box's edges and
        // the tolerance is wider than the default.
        EXPECT_TRUE(near(image.pixel(kWidth / 2, kHeight / 2), {1, 0, 0}, 6)) << c.scale;
        EXPECT_TRUE(near(image.pixel(2, 2), sky, 6)) << c.scale;
        EXPECT_TRUE(near(image.pixel(kWidth - 2, kHeight - 2), sky, 6)) << c.scale;
    }
}

TEST_F(RenderQualityTest, ShadowsAndFogFollowTheirSwitches) {
    addCamera();
    addGreenFog();
    // The near face is at z = 80 - 10 = 70, past the fog's end at 50, so it shows pure fog colour
    // until the fog is switched off.
    addMesh(makeBox(glm::vec3(20)), {0, 0, 80}, unlit({1, 0, 0, 1}), "Far");
    // Set to the side so that it leaves the middle pixel to the far box.
    addMesh(makeBox(), {2, 0, 8}, unlit({1, 1, 1, 1}), "Caster").castsBlobShadow = true;
    RgbaImage fogged = shot();
    EXPECT_TRUE(near(fogged.pixel(kWidth / 2, kHeight / 2), {0, 1, 0}));
    EXPECT_GT(renderer().stats().blobShadows, 0);

    // Full scale with both switches off; the same scene now has to show the bare red and no
    // shadows.
    renderer().setQuality({1, false, false});
    RgbaImage clear = shot();
    EXPECT_TRUE(near(clear.pixel(kWidth / 2, kHeight / 2), {1, 0, 0})) << "no fog";
    EXPECT_EQ(renderer().stats().blobShadows, 0);
}

}  // namespace
}  // namespace rm::test
