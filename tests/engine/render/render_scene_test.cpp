// The 3D passes: sky, meshes, culling, winding, lighting, fog, transparency, blob shadows.
#include <stb_image.h>

#include <memory>
#include <ostream>

#include "engine/platform/app_shell.h"
#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "tests/engine/render/render_fixture.h"

namespace rm::test {
namespace {

// The same colour as addCamera's default sky, so both ways of making a camera can be checked
// against it.
const glm::vec3 kSky{0.2f, 0.4f, 0.8f};
const glm::vec4 kRed{1, 0, 0, 1};

using RenderScene = RenderFixture;

TEST_F(RenderScene, ScreenshotPngShowsRedUnlitBoxOverSky) {
    AppShell shell(engine(), ShellOptions{.headless = true, .width = kWidth, .height = kHeight});
    addCamera({0, 0, 0}, {0, 0, 1}, kSky);
    addMesh(makeBox(), {0, 0, 5}, unlit(kRed));
    std::string path = dataDir() + "/shot.png";
    ASSERT_TRUE(shell.captureScreenshot(engine(), path));

    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes stb_image return RGBA whatever the file stores; `channels` only
    // reports the file's own count. The pixels are allocated by stb_image, so its own function has
    // to free them.
    std::unique_ptr<unsigned char, void (*)(void*)> png(stbi_load(path.c_str(), &w, &h, &channels, 4),
                                                        stbi_image_free);
    ASSERT_TRUE(png) << stbi_failure_reason();
    ASSERT_EQ(w, kWidth);
    ASSERT_EQ(h, kHeight);
    auto at = [&](int x, int y) {
        // Rows are packed without padding, 4 bytes per pixel, from the top left. The cast makes
        // the multiplication run in size_t.
        const unsigned char* p = png.get() + (static_cast<size_t>(y) * w + x) * 4;
        return glm::u8vec4(p[0], p[1], p[2], p[3]);
    };
    EXPECT_TRUE(near(at(w / 2, h / 2), {1, 0, 0}));
    EXPECT_TRUE(near(at(0, 0), kSky));
    EXPECT_TRUE(near(at(w - 1, h - 1), kSky));
    EXPECT_EQ(at(0, 0).a, 255);
}

TEST_F(RenderScene, SkyRunsFromHorizonToTop) {
    Camera& cam = addCamera();
    cam.skyHorizon = {1, 1, 1};
    cam.skyTop = {0, 0, 1};
    RgbaImage img = shot();
    // Below the horizon the sky keeps the horizon colour; towards the zenith it turns to the top.
    EXPECT_TRUE(near(img.pixel(0, kHeight - 1), {1, 1, 1}));
    // Two rows under the middle is just below the horizon, because the camera looks level.
    EXPECT_TRUE(near(img.pixel(kWidth / 2, kHeight / 2 + 2), {1, 1, 1}));
    glm::u8vec4 top = img.pixel(kWidth / 2, 0);
    // The top row looks only part of the way up to the zenith, so red has dropped from 255 but
    // need not reach 0. Blue is full in both colours and stays 255 at any mix.
    EXPECT_LT(top.r, 160);
    EXPECT_EQ(top.b, 255);
}

// Copies of one mesh share a draw call, each at its own place in its own colour and scale, lit
// through its own normal matrix; a different mesh and a double-sided copy break the group.
TEST_F(RenderScene, CopiesOfOneMeshShareOneDrawInTheirOwnLooks) {
    Camera& cam = addCamera({0, 0, 0}, {0, 0, 1}, kSky);
    GameObject& sun = world().createObject("Sun");
    sun.transform().lookAt({0, 0, 1});  // shines along the view, onto the boxes' near faces
    sun.addComponent<Light>().color = glm::vec3(1.0f);
    auto box = makeBox();
    addMesh(box, {-2, 0, 8}, unlit(kRed));
    addMesh(box, {0, 0, 8}, unlit({0, 1, 0, 1}));
    Material lit;
    lit.baseColor = {0, 0, 1, 1};
    MeshRenderer& squashed = addMesh(box, {2, 0, 8}, lit);
    // The box now reaches 1.5 units along z and 0.25 up and down, so its near face is at z = 6.5
    // and a point at y = 0.4 misses it.
    squashed.gameObject().transform().setLocalScale({1, 0.5f, 3});
    Material twoSided = unlit({1, 1, 0, 1});
    twoSided.doubleSided = true;
    addMesh(box, {0, 2, 8}, twoSided);
    addMesh(makeBox(), {0, -2, 8}, unlit({1, 0, 1, 1}));

    RgbaImage img = shot();
    Screen screen{kWidth, kHeight};
    // Projects a world point to its pixel, so the checks below can name places on the boxes
    // instead of screen coordinates.
    auto at = [&](glm::vec3 p) {
        glm::vec3 s = cam.worldToScreenPoint(p, screen);
        return img.pixel(int(s.x), int(s.y));
    };
    EXPECT_TRUE(near(at({-2, 0, 7.5f}), {1, 0, 0}));
    EXPECT_TRUE(near(at({0, 0, 7.5f}), {0, 1, 0}));
    EXPECT_TRUE(near(at({2, 0, 6.5f}), {0, 0, 1}));   // lit head-on, scaled to 3 deep
    EXPECT_TRUE(near(at({2, 0.4f, 8}), kSky));          // half as tall
    EXPECT_TRUE(near(at({0, 2, 7.5f}), {1, 1, 0}));
    EXPECT_TRUE(near(at({0, -2, 7.5f}), {1, 0, 1}));
    EXPECT_EQ(renderer().stats().meshesDrawn, 5);
    EXPECT_EQ(renderer().stats().meshDraws, 4);  // the shared box single-sided (unlit, lit), two-sided, the other box
}

// An object with its expected counts. Drawn and culled needn't add up to one: a mesh on a masked
// layer is counted in neither.
struct CullCase {
    const char* name;
    glm::vec3 position;
    int layer;
    int drawn;
    int culled;
};

void PrintTo(const CullCase& c, std::ostream* os) { *os << c.name; }

class RenderCulling : public RenderFixture, public ::testing::WithParamInterface<CullCase> {};

TEST_P(RenderCulling, CountsWhatTheCameraCanSee) {
    const CullCase& c = GetParam();
    Camera& cam = addCamera();
    // With this limit the box at z = 102 is wholly outside: its sphere begins at 102 - 0.87 =
    // 101.13.
    cam.farClip = 100;
    // Every layer except 3, the one the masked case uses.
    cam.cullingMask = ~(1u << 3);
    // What counts is the distance at right angles to the slanted edge plane, about 0.70 of the
    // distance along x. At x = 5.5 the centre is 0.26 outside, less than the radius of 0.87, so
    // the box is drawn; at 6.5 it is 0.96 outside and is culled.
    MeshRenderer& r = addMesh(makeBox(), c.position, unlit(kRed));
    r.gameObject().setLayer(c.layer);
    shot();
    EXPECT_EQ(renderer().stats().meshesDrawn, c.drawn);
    EXPECT_EQ(renderer().stats().meshesCulled, c.culled);
}

// At z = 5 the right frustum edge is at x ≈ 5.13; the unit box's bounding sphere is 0.87.
INSTANTIATE_TEST_SUITE_P(Render, RenderCulling,
                         ::testing::Values(CullCase{"in_front", {0, 0, 5}, 0, 1, 0},
                                           CullCase{"behind", {0, 0, -5}, 0, 0, 1},
                                           CullCase{"beyond_far_clip", {0, 0, 102}, 0, 0, 1},
                                           CullCase{"sphere_overlaps_edge", {5.5f, 0, 5}, 0, 1, 0},
                                           CullCase{"past_the_edge", {6.5f, 0, 5}, 0, 0, 1},
                                           CullCase{"layer_masked_out", {0, 0, 5}, 3, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FacingCase {
    const char* name;
    float cameraY;
    bool doubleSided;
    bool planeVisible;
};

void PrintTo(const FacingCase& c, std::ostream* os) { *os << c.name; }

class RenderFacing : public RenderFixture, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(RenderFacing, SingleSidedPlaneShowsOnlyItsFront) {
    const FacingCase& c = GetParam();
    // The small z offset keeps the view just off the vertical, where a look-at with a vertical up
    // vector has no defined roll.
    addCamera({0, c.cameraY, 0.01f}, {0, 0, 0}, kSky);
    Material m = unlit({0, 1, 0, 1});
    m.doubleSided = c.doubleSided;
    addMesh(makePlane({20, 20}), {0, 0, 0}, m);
    glm::u8vec4 centre = shot().pixel(kWidth / 2, kHeight / 2);
    // When the back is hidden the middle pixel has to be sky, which shows that nothing was drawn
    // there.
    EXPECT_TRUE(near(centre, c.planeVisible ? glm::vec3(0, 1, 0) : kSky));
}

INSTANTIATE_TEST_SUITE_P(Render, RenderFacing,
                         ::testing::Values(FacingCase{"from_above", 5, false, true},
                                           FacingCase{"from_below", -5, false, false},
                                           FacingCase{"double_sided_from_below", -5, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderScene, SunLightsFacesTurnedTowardsIt) {
    Camera& cam = addCamera({0, 3, -3}, {0, 0, 0});
    EnvironmentSettings env;
    // Low enough to tell a face lit by ambient light alone from one the sun reaches.
    env.ambient = glm::vec3(0.2f);
    world().createObject("Level").addComponent<Environment>(env);
    GameObject& sun = world().createObject("Sun");
    sun.transform().lookAt({0, -1, 0});  // shines straight down
    sun.addComponent<Light>().color = glm::vec3(1.0f);
    Material white;
    addMesh(makeBox(), {0, 0, 0}, white);

    RgbaImage img = shot();
    Screen screen{kWidth, kHeight};
    // One point on the top face and one on the face towards the camera. The sun meets the top
    // head-on and makes it white; the front is edge-on to the light and keeps only the ambient
    // 0.2, or 51 of 255.
    glm::vec3 top = cam.worldToScreenPoint({0, 0.5f, 0.1f}, screen);
    glm::vec3 front = cam.worldToScreenPoint({0, -0.1f, -0.5f}, screen);
    EXPECT_TRUE(near(img.pixel(int(top.x), int(top.y)), {1, 1, 1}));
    EXPECT_TRUE(near(img.pixel(int(front.x), int(front.y)), {0.2f, 0.2f, 0.2f}));
}

TEST_F(RenderScene, FogHidesFarSurfacesInItsColour) {
    addCamera();
    addGreenFog();
    // Its near face, at z = 70, is past the fog's end at 50, so only fog colour is left.
    addMesh(makeBox(glm::vec3(20)), {0, 0, 80}, unlit(kRed), "Far");
    // Its face at z = 4.75 is nearer than the fog's start at 10, so it keeps its pure red; the
    // shift to the left leaves the middle pixel to the far box.
    addMesh(makeBox(glm::vec3(0.5f)), {-1.5f, 0, 5}, unlit(kRed), "Near");
    RgbaImage img = shot();
    EXPECT_TRUE(near(img.pixel(kWidth / 2, kHeight / 2), {0, 1, 0}));
    Screen screen{kWidth, kHeight};
    glm::vec3 nearBox = Camera::main(world())->worldToScreenPoint({-1.5f, 0, 5}, screen);
    EXPECT_TRUE(near(img.pixel(int(nearBox.x), int(nearBox.y)), {1, 0, 0}));
}

TEST_F(RenderScene, TransparentSurfacesBlendOverOpaqueOnesWhateverTheirOrder) {
    addCamera();
    Material glass = unlit({1, 1, 1, 0.5f});
    glass.transparent = true;
    addMesh(makeBox(), {0, 0, 4}, glass, "Glass");  // created first, must still be drawn last
    addMesh(makeBox(), {0, 0, 6}, unlit(kRed), "Wall");
    // Half white over red gives 0.5 * (1, 1, 1) + 0.5 * (1, 0, 0) = (1, 0.5, 0.5). If the glass
    // blended a second face, green and blue would rise to 0.75.
    EXPECT_TRUE(near(shot().pixel(kWidth / 2, kHeight / 2), {1, 0.5f, 0.5f}, 4));
}

// `casts` is the caster's own switch and `dark` is the expected result: a caster that is switched
// on still leaves no shadow when it is too high or below the ground.
struct ShadowCase {
    const char* name;
    float casterHeight;
    bool casts;
    bool dark;
};

void PrintTo(const ShadowCase& c, std::ostream* os) { *os << c.name; }

class RenderBlobShadow : public RenderFixture, public ::testing::WithParamInterface<ShadowCase> {};

TEST_P(RenderBlobShadow, DarkensTheGroundBelowLowCasters) {
    const ShadowCase& c = GetParam();
    Camera& cam = addCamera({0, 20, 0.01f}, {0, 0, 0});
    addMesh(makePlane({100, 100}), {0, 0, 0}, unlit({1, 1, 1, 1}), "Ground");
    MeshRenderer& caster = addMesh(makeSphere(0.2f), {0, c.casterHeight, 0}, unlit(kRed), "Caster");
    caster.castsBlobShadow = c.casts;
    // Ten times the sphere's own radius, so the sample at x = 1 is inside the shadow but clear of
    // the red sphere, and the one at x = 6 is open ground.
    caster.blobShadowRadius = 2.0f;
    RgbaImage img = shot();
    Screen screen{kWidth, kHeight};
    glm::vec3 underRim = cam.worldToScreenPoint({1.0f, 0, 0}, screen);
    glm::vec3 open = cam.worldToScreenPoint({6.0f, 0, 0}, screen);
    float shade = brightness(img.pixel(int(underRim.x), int(underRim.y)));
    float ground = brightness(img.pixel(int(open.x), int(open.y)));
    // The ground is unlit white, so any darkening comes from the shadow; the open sample confirms
    // that.
    EXPECT_EQ(ground, 255.0f);
    if (c.dark)
        EXPECT_LT(shade, 235.0f);
    else
        EXPECT_EQ(shade, 255.0f);
    // No shadow means none was drawn at all, not one too faint to see.
    EXPECT_EQ(renderer().stats().blobShadows, c.dark ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Render, RenderBlobShadow,
                         ::testing::Values(ShadowCase{"low_caster", 1.0f, true, true},
                                           ShadowCase{"above_fade_height", 9.0f, true, false},
                                           ShadowCase{"below_ground", -1.0f, true, false},
                                           ShadowCase{"not_a_caster", 1.0f, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderScene, BadMeshIsSkippedWithOneErrorWhileOthersDraw) {
    expectError("^Renderer: mesh not drawn: index 2 is 99");
    addCamera();
    auto broken = std::make_shared<Mesh>();
    broken->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // Three vertices allow indices 0 to 2. The "index 2" in the message is the position in this
    // list, and 99 is the bad value found there.
    broken->indices = {0, 1, 99};
    broken->markChanged();
    addMesh(broken, {0, 0, 3}, unlit({0, 1, 0, 1}), "Broken");
    addMesh(makeBox(), {0, 0, 5}, unlit(kRed), "Good");
    // The scene is drawn twice so that the error count below shows the broken mesh is reported
    // once, not every frame.
    shot();
    RgbaImage img = shot();
    EXPECT_TRUE(near(img.pixel(kWidth / 2, kHeight / 2), {1, 0, 0}));
    EXPECT_EQ(log().count(LogLevel::Error), 1u);
    EXPECT_TRUE(log().contains(LogLevel::Error, "index 2 is 99"));
}

TEST_F(RenderScene, CamerasDrawIntoTheirViewportsInDepthOrder) {
    // Created first but given the higher depth, so the result can't come from creation order: if
    // the full-size base camera cleared last, it would paint over the green half.
    Camera& overlay = addCamera();
    overlay.clear = CameraClear::SolidColor;
    overlay.clearColor = {0, 1, 0, 1};
    // Starts halfway across and is half as wide as the target: the right half at full height.
    overlay.viewport = {0.5f, 0, 0.5f, 1};
    overlay.depth = 1;
    Camera& base = addCamera();
    base.clear = CameraClear::SolidColor;
    base.clearColor = {1, 0, 0, 1};
    RgbaImage img = shot();
    EXPECT_TRUE(near(img.pixel(10, kHeight / 2), {1, 0, 0}));
    EXPECT_TRUE(near(img.pixel(kWidth - 10, kHeight / 2), {0, 1, 0}));
    EXPECT_EQ(renderer().stats().cameras, 2);
}

}  // namespace
}  // namespace rm::test
