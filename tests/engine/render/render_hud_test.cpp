// The HUD pass: shapes, fills, rotation and bitmaps of a UiDrawList over the 3D frame.
#include <memory>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "engine/render/hud_icons.h"
#include "tests/engine/render/render_fixture.h"

namespace rm::test {
namespace {

// Renders lists of HUD commands into a small offscreen frame and checks the result by single
// pixels and by the renderer's counters. A test fills the hud list and calls shot(), during which
// the renderer asks the source set in SetUp for the list. The source returns a reference to the
// member, so edits made between two shots appear in the next frame. Positions are pixels from the
// top-left of the 160 x 90 frame. The tests cover shapes and fills, bitmap caching, the grouping
// of commands into draws, and input that cannot be drawn.
class RenderHud : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // No camera: the frame clears to black and only the HUD draws.
        renderer().setHudSource([this](Engine&) -> const UiDrawList& { return hud; });
    }

    static UiDrawCommand rect(glm::vec2 topLeft, glm::vec2 size, glm::vec4 color = glm::vec4(1)) {
        UiDrawCommand c;
        c.topLeft = topLeft;
        c.size = size;
        c.color = color;
        return c;
    }

    UiDrawList hud;
};

// White and black within a few levels; a failure shows the colour that was there.
::testing::AssertionResult white(glm::u8vec4 p) {
    if (p.r > 250 && p.g > 250 && p.b > 250) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << int(p.r) << ", " << int(p.g) << ", " << int(p.b)
                                         << ") is not white";
}
::testing::AssertionResult black(glm::u8vec4 p) {
    if (p.r < 5 && p.g < 5 && p.b < 5) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << int(p.r) << ", " << int(p.g) << ", " << int(p.b)
                                         << ") is not black";
}

TEST_F(RenderHud, WhiteRectangleCoversExactlyItsPixels) {
    // Columns 40 to 99 and rows 20 to 49 are covered, because 40 + 60 = 100 and 20 + 30 = 50 are
    // the first column and row outside. The points below sit on both sides of these edges, so an
    // error of one pixel shows.
    hud.commands.push_back(rect({40, 20}, {60, 30}));
    RgbaImage img = shot();
    for (glm::ivec2 inside : {glm::ivec2(40, 20), glm::ivec2(99, 49), glm::ivec2(70, 35)})
        EXPECT_TRUE(white(img.pixel(inside.x, inside.y))) << inside.x << "," << inside.y;
    for (glm::ivec2 outside : {glm::ivec2(39, 20), glm::ivec2(100, 30), glm::ivec2(70, 19), glm::ivec2(70, 50)})
        EXPECT_TRUE(black(img.pixel(outside.x, outside.y))) << outside.x << "," << outside.y;
    EXPECT_EQ(renderer().stats().hudCommands, 1);
}

TEST_F(RenderHud, DrawsOverTheSceneInListOrder) {
    addCamera();
    // The red box fills the middle of the frame behind both rectangles, so a HUD drawn under the
    // scene would show red at the points checked.
    addMesh(makeBox(), {0, 0, 5}, unlit({1, 0, 0, 1}));
    hud.commands.push_back(rect({70, 35}, {20, 20}, {0, 0, 1, 1}));
    // Overlaps the blue rectangle in columns 80 to 89. Half-transparent green over blue gives (0,
    // 0.5, 0.5) at x 85; the reverse order would leave plain blue there.
    hud.commands.push_back(rect({80, 35}, {20, 20}, {0, 1, 0, 0.5f}));
    RgbaImage img = shot();
    EXPECT_TRUE(near(img.pixel(75, 45), {0, 0, 1}));
    EXPECT_TRUE(near(img.pixel(85, 45), {0, 0.5f, 0.5f}, 4));
    EXPECT_TRUE(near(img.pixel(10, 10), {0.2f, 0.4f, 0.8f}));
}

struct ShapeCase {
    const char* name;
    UiDrawCommand command;
    // Covered points must come out white and clear ones black. They keep a little away from the
    // outline, where a smoothed edge could give a grey.
    std::vector<glm::ivec2> covered;
    std::vector<glm::ivec2> clear;
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

// The square spans columns 40 to 119 and rows 5 to 84. The tweak is a plain function pointer, so
// only lambdas without captures can be passed.
UiDrawCommand shaped(UiShape shape, void (*tweak)(UiDrawCommand&) = nullptr) {
    UiDrawCommand c;
    c.topLeft = {40, 5};  // an 80 x 80 square centred at (80, 45)
    c.size = {80, 80};
    c.shape = shape;
    if (tweak) tweak(c);
    return c;
}

class RenderHudShapes : public RenderHud, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(RenderHudShapes, CoverTheirOutline) {
    // The cases set no colour, so the check for white also relies on white being a command's
    // default.
    hud.commands.push_back(GetParam().command);
    RgbaImage img = shot();
    for (glm::ivec2 p : GetParam().covered) EXPECT_TRUE(white(img.pixel(p.x, p.y))) << "covered " << p.x << "," << p.y;
    for (glm::ivec2 p : GetParam().clear) EXPECT_TRUE(black(img.pixel(p.x, p.y))) << "clear " << p.x << "," << p.y;
}

INSTANTIATE_TEST_SUITE_P(
    Render, RenderHudShapes,
    ::testing::Values(
        ShapeCase{"circle", shaped(UiShape::Circle), {{80, 45}, {42, 45}, {80, 83}}, {{42, 7}, {117, 83}}},
        ShapeCase{"ring",
                  shaped(UiShape::Ring, [](UiDrawCommand& c) { c.ringThickness = 0.25f; }),
                  {{44, 45}, {80, 8}},
                  {{80, 45}, {65, 45}, {42, 7}}},
        ShapeCase{"rounded_rectangle",
                  shaped(UiShape::RoundedRectangle, [](UiDrawCommand& c) { c.cornerRadius = 20; }),
                  {{80, 6}, {41, 45}, {50, 15}},
                  {{41, 6}, {118, 84}}},
        ShapeCase{"triangle_points_up", shaped(UiShape::Triangle), {{80, 10}, {42, 83}, {117, 83}}, {{45, 10}, {115, 10}}},
        ShapeCase{"horizontal_fill",
                  shaped(UiShape::Rectangle,
                         [](UiDrawCommand& c) {
                             c.fill = FillMethod::Horizontal;
                             // Half of 80 pixels fills columns 40 to 79, so x 78 is covered and x
                             // 82 is clear.
                             c.fillAmount = 0.5f;
                         }),
                  {{42, 45}, {78, 45}},
                  {{82, 45}, {117, 45}}},
        ShapeCase{"horizontal_fill_reversed",
                  shaped(UiShape::Rectangle,
                         [](UiDrawCommand& c) {
                             c.fill = FillMethod::Horizontal;
                             c.fillAmount = 0.25f;
                             // Reversed, the fill grows from the right edge: a quarter is 20
                             // pixels, columns 100 to 119, which leaves x 95 clear.
                             c.fillReversed = true;
                         }),
                  {{117, 45}},
                  {{42, 45}, {95, 45}}},
        ShapeCase{"vertical_fill_from_bottom",
                  shaped(UiShape::Rectangle,
                         [](UiDrawCommand& c) {
                             c.fill = FillMethod::Vertical;
                             // A vertical fill rises from the bottom edge, so half covers rows 45
                             // to 84: y 47 is in and y 43 is out.
                             c.fillAmount = 0.5f;
                         }),
                  {{80, 83}, {80, 47}},
                  {{80, 43}, {80, 7}}},
        ShapeCase{"radial_quarter_clockwise_from_top",
                  shaped(UiShape::Circle,
                         [](UiDrawCommand& c) {
                             c.fill = FillMethod::Radial;
                             // A quarter sweep clockwise from the top covers just the upper right
                             // of the disc. The four points lie 20 pixels from the centre (80, 45)
                             // on both axes, one in each quadrant.
                             c.fillAmount = 0.25f;
                         }),
                  {{100, 25}},
                  {{60, 25}, {100, 65}, {60, 65}}},
        ShapeCase{"fill_amount_clamped_above_one",
                  shaped(UiShape::Rectangle,
                         [](UiDrawCommand& c) {
                             c.fill = FillMethod::Horizontal;
                             // An amount above one must act as a full bar, not wrap round or draw
                             // past the rectangle.
                             c.fillAmount = 3.0f;
                         }),
                  {{42, 45}, {117, 45}},
                  {}},
        ShapeCase{"rotated_quarter_turn_about_centre",
                  [] {
                      UiDrawCommand c;
                      c.topLeft = {70, 10};
                      c.size = {20, 70};  // upright bar, turned to lie flat
                      // The default pivot is the centre, here (80, 45). Turned, the bar covers
                      // columns 45 to 114 and rows 35 to 54, so its former ends at y 15 and y 75
                      // are clear.
                      c.rotationDeg = 90;
                      return c;
                  }(),
                  {{50, 45}, {110, 45}},
                  {{80, 15}, {80, 75}}},
        ShapeCase{"rotation_about_top_left_pivot_is_counter_clockwise",
                  [] {
                      UiDrawCommand c;
                      c.topLeft = {80, 60};
                      c.size = {40, 10};  // a bar pointing right from (80, 60), turned to point up
                      c.pivot = {0, 0};
                      // Turning about the corner (80, 60) moves the bar to columns 80 to 89 and
                      // rows 20 to 59. Of the clear points, (100, 65) lies in the unturned bar and
                      // (75, 80) where a clockwise turn would put it.
                      c.rotationDeg = 90;
                      return c;
                  }(),
                  {{85, 35}},
                  {{100, 65}, {75, 80}}},
        ShapeCase{"pause_icon", shaped(UiShape::Icon, [](UiDrawCommand& c) { c.iconId = kIconPause; }),
                  {{66, 45}, {94, 45}},
                  {{80, 45}, {42, 45}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The id stays 7 for every label, so the version alone tells the renderer whether the pixels are
// new.
std::shared_ptr<UiBitmap> halfRedLabel(uint64_t version, glm::u8vec4 left = {255, 0, 0, 255}) {
    auto b = std::make_shared<UiBitmap>();
    b->width = 8;
    b->height = 4;
    b->id = 7;
    b->version = version;
    b->rgba.resize(8 * 4 * 4, 0);  // right half fully transparent
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            for (int k = 0; k < 4; ++k) b->rgba[(y * 8 + x) * 4 + k] = left[k];
    return b;
}

TEST_F(RenderHud, BitmapIsDrawnTintedAndCachedByVersion) {
    // The 8 x 4 bitmap is stretched tenfold, so its coloured half covers columns 20 to 59 and its
    // transparent half columns 60 to 99, where the black background must show.
    UiDrawCommand label = rect({20, 20}, {80, 40});
    label.bitmap = halfRedLabel(1);
    hud.commands.push_back(label);
    RgbaImage img = shot();
    EXPECT_TRUE(near(img.pixel(30, 40), {1, 0, 0}));
    EXPECT_TRUE(black(img.pixel(90, 40)));
    EXPECT_EQ(renderer().stats().textureUploads, 1);

    // Same id and version: the cached texture stands even though the pixels changed.
    hud.commands[0].bitmap = halfRedLabel(1, {0, 255, 0, 255});
    img = shot();
    EXPECT_TRUE(near(img.pixel(30, 40), {1, 0, 0}));
    // The counter covers one frame only, so the upload of the first shot is not in it.
    EXPECT_EQ(renderer().stats().textureUploads, 0);

    // A new version is uploaded, and the command colour tints it.
    hud.commands[0].bitmap = halfRedLabel(2, {255, 255, 255, 255});
    // White pixels times the blue command colour give blue, so the result shows both the new
    // upload and the tint.
    hud.commands[0].color = {0, 0, 1, 1};
    img = shot();
    EXPECT_TRUE(near(img.pixel(30, 40), {0, 0, 1}));
    EXPECT_EQ(renderer().stats().textureUploads, 1);
}

// Sets no version, so callers must give different pixels different ids or the renderer may draw a
// cached texture.
std::shared_ptr<UiBitmap> solidBitmap(uint64_t id, int width, int height, glm::u8vec4 colour) {
    auto b = std::make_shared<UiBitmap>();
    b->width = width;
    b->height = height;
    b->id = id;
    b->rgba.resize(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < b->rgba.size(); ++i) b->rgba[i] = colour[i % 4];
    return b;
}

TEST_F(RenderHud, ShapesAndTextsShareDrawsUnlessAnOverlapOrdersThem) {
    // Panels with their captions, side by side: one draw, the atlas holding the captions.
    for (int k = 0; k < 4; ++k) {
        // Panels start every 38 pixels and are 34 wide, so neighbours never touch; the last one
        // ends at 153, inside the frame.
        UiDrawCommand panel = rect({5.0f + 38 * k, 5}, {34, 30}, {0, 0, 1, 1});
        panel.shape = UiShape::RoundedRectangle;
        panel.cornerRadius = 4;
        UiDrawCommand caption = rect({10.0f + 38 * k, 10}, {8, 8});
        caption.bitmap = solidBitmap(100 + k, 8, 8, {255, 0, 0, 255});
        hud.commands.insert(hud.commands.end(), {panel, caption});
    }
    RgbaImage img = shot();
    EXPECT_EQ(renderer().stats().hudCommands, 8);
    // Eight commands in one draw must still paint each caption over its own panel, which the
    // pixels below confirm.
    EXPECT_EQ(renderer().stats().hudDraws, 1);
    for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(near(img.pixel(13 + 38 * k, 13), {1, 0, 0})) << k;
        EXPECT_TRUE(near(img.pixel(30 + 38 * k, 25), {0, 0, 1})) << k;
    }

    // A disc, a square over it, a disc over that: the discs cannot share a draw, or the second
    // would fall under the square. A disc far from the square joins the first disc's draw.
    auto disc = [&](glm::vec2 topLeft, glm::vec4 colour) {
        UiDrawCommand c = rect(topLeft, {30, 30}, colour);
        c.shape = UiShape::Circle;
        return c;
    };
    // The square spans columns 30 to 59 and overlaps the first disc (10 to 39) and the second (50
    // to 79). The far disc starts at 120 and touches nothing, so it can be drawn early without
    // changing the picture.
    hud.commands = {disc({10, 40}, {1, 0, 0, 1}), rect({30, 40}, {30, 30}, {0, 1, 0, 1}),
                    disc({50, 40}, {0, 0, 1, 1}), disc({120, 40}, {1, 1, 0, 1})};
    img = shot();
    EXPECT_EQ(renderer().stats().hudDraws, 3);
    EXPECT_TRUE(near(img.pixel(25, 55), {1, 0, 0}));   // the first disc alone
    EXPECT_TRUE(near(img.pixel(35, 55), {0, 1, 0}));   // the square over the first disc
    EXPECT_TRUE(near(img.pixel(55, 55), {0, 0, 1}));   // the second disc over the square
    EXPECT_TRUE(near(img.pixel(135, 55), {1, 1, 0}));  // the far disc
}

TEST_F(RenderHud, BitmapsBeyondTheAtlasStillDraw) {
    // Wide, tall texts: four fill the atlas, so the frame's others get textures of their own;
    // a frame of new ones finds the atlas full of old ones and starts it afresh.
    const glm::u8vec4 colours[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255},
                                   {0, 255, 255, 255}, {255, 0, 255, 255}};
    // The ids run from 1 to 6 and then from 11 to 16, so no bitmap of the second frame can come
    // from the cache and each frame uploads six.
    for (uint64_t firstId : {1, 11}) {
        hud.commands.clear();
        for (int k = 0; k < 6; ++k) {
            UiDrawCommand c = rect({5.0f + 25 * k, 30}, {20, 20});
            // A solid colour survives the shrink from 1000 x 250 to 20 x 20, so one pixel is
            // enough to tell which bitmap was drawn.
            c.bitmap = solidBitmap(firstId + k, 1000, 250, colours[k]);
            hud.commands.push_back(c);
        }
        RgbaImage img = shot();
        EXPECT_EQ(renderer().stats().textureUploads, 6) << firstId;
        EXPECT_EQ(renderer().stats().hudDraws, 3) << firstId;  // the atlas's four, and one each for two
        for (int k = 0; k < 6; ++k)
            EXPECT_TRUE(near(img.pixel(15 + 25 * k, 40), glm::vec3(colours[k]) / 255.0f)) << firstId << " " << k;
    }
}

TEST_F(RenderHud, MalformedBitmapsAndUnknownIconsAreSkipped) {
    UiDrawCommand bad = rect({0, 0}, {40, 40});
    auto bitmap = std::make_shared<UiBitmap>();
    bitmap->width = 16;
    bitmap->height = 16;
    // At four bytes a pixel, 16 x 16 needs 1024 bytes.
    bitmap->rgba.assign(10, 255);  // far fewer bytes than 16 x 16 pixels
    bad.bitmap = bitmap;
    UiDrawCommand icon = rect({50, 0}, {40, 40});
    icon.shape = UiShape::Icon;
    icon.iconId = 999;
    // The plain rectangle comes last to show that skipped commands do not stop those after them.
    hud.commands = {bad, icon, rect({100, 0}, {40, 40})};
    RgbaImage img = shot();
    // The second frame meets the same two bad commands, yet the log must still hold two warnings
    // in all, one for each.
    shot();
    EXPECT_TRUE(black(img.pixel(20, 20)));
    EXPECT_TRUE(black(img.pixel(70, 20)));
    EXPECT_TRUE(white(img.pixel(120, 20)));
    EXPECT_EQ(log().count(LogLevel::Warning), 2u);
    EXPECT_TRUE(log().contains(LogLevel::Warning, "icon id 999"));
    EXPECT_TRUE(log().contains(LogLevel::Warning, "holds 10 bytes"));
}

TEST_F(RenderHud, FailingSourceSkipsTheHudOnlyWithOneError) {
    expectError("^Renderer: HUD skipped: layout broke$");
    addCamera();
    // Replaces the source from SetUp. The return type has to be written out, because a lambda that
    // only throws would otherwise return void.
    renderer().setHudSource([](Engine&) -> const UiDrawList& { throw std::runtime_error("layout broke"); });
    shot();
    // The source throws again in this frame, but the error may be logged only once; the sky colour
    // at the centre shows that the 3D scene is still drawn.
    RgbaImage img = shot();
    EXPECT_TRUE(near(img.pixel(kWidth / 2, kHeight / 2), {0.2f, 0.4f, 0.8f}));
    EXPECT_EQ(log().count(LogLevel::Error), 1u);
    EXPECT_TRUE(log().contains(LogLevel::Error, "layout broke"));
}

}  // namespace
}  // namespace rm::test
