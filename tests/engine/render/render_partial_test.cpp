// A still 3D picture whose HUD changes in a few places is redrawn only there, into the picture the
// renderer keeps, and the window gets the same pixels a whole redraw would give it.
#include <epoxy/gl.h>

#include <functional>

#include "engine/render/hud_damage.h"
#include "engine/render/render_target.h"
#include "tests/engine/render/render_fixture.h"

namespace rm::test {
namespace {

class RenderPartial : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped()) return;
        window_ = std::make_unique<RenderTarget>(kWidth, kHeight);
        renderer().setWindowTarget(window_.get());
        camera_ = &addCamera({0, 1, 0}, {0, 0, 6});
        addMesh(makeBox(), {0, 0, 6}, unlit({1, 0, 0, 1}));
        addMesh(makeBox(), {0.6f, 0.3f, 4}, unlit({0, 0.8f, 0.2f, 1}));
        hud_.commands.resize(3);
        UiDrawCommand& backdrop = hud_.commands[0];  // over the whole screen, as menus dim the set
        backdrop.size = {kWidth, kHeight};
        backdrop.color = {0, 0, 0, 0.55f};
        UiDrawCommand& ring = hud_.commands[1];  // the blinking widget, turned
        ring.shape = UiShape::Ring;
        ring.ringThickness = 0.3f;
        ring.topLeft = {30, 20};
        ring.size = {24, 24};
        ring.rotationDeg = 30;
        ring.color = {1, 1, 0, 1};
        UiDrawCommand& button = hud_.commands[2];  // overlaps the ring
        button.shape = UiShape::RoundedRectangle;
        button.cornerRadius = 4;
        button.topLeft = {44, 30};
        button.size = {50, 20};
        button.color = {0.2f, 0.6f, 1, 0.8f};
        renderer().setHudSource([this](Engine&) -> const UiDrawList& { return hud_; });
    }
    void TearDown() override {
        renderer().setHudSource(nullptr);
        renderer().setWindowTarget(nullptr);
        renderer().setQuality(RenderQuality{});
    }

    // One frame step into a window whose pixels are gone, as a phone's are after a swap; true
    // when it drew.
    bool step() {
        window_->bind();
        glClearColor(1, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        renderer().render(engine());
        if (renderer().frameUnchanged()) return false;
        redrawn_ = renderer().stats().pixelsRedrawn;
        shown_ = window_->read();
        return true;
    }
    // Steps until the 3D part has stood still long enough, then blinks once (drawn into the kept
    // picture: whole the first time).
    void settle() {
        for (int i = 0; i < Renderer::kStillFramesBeforeKeeping + 1; ++i) step();
        blink();
        ASSERT_TRUE(step());
    }
    void blink() { hud_.commands[1].color.a = hud_.commands[1].color.a > 0.5f ? 0 : 1; }
    // What the window shows equals a whole redraw of the same frame, pixel for pixel.
    void expectSameAsWholeRedraw() {
        RgbaImage whole = shot();
        ASSERT_EQ(shown_.width, whole.width);
        ASSERT_EQ(shown_.height, whole.height);
        int differing = 0;
        for (int y = 0; y < whole.height; ++y)
            for (int x = 0; x < whole.width; ++x)
                if (shown_.pixel(x, y) != whole.pixel(x, y)) ++differing;
        EXPECT_EQ(differing, 0) << "pixels unlike a whole redraw";
    }

    std::unique_ptr<RenderTarget> window_;
    Camera* camera_ = nullptr;
    UiDrawList hud_;
    RgbaImage shown_;
    int64_t redrawn_ = 0;
};

TEST_F(RenderPartial, ABlinkingWidgetRedrawsOnlyItsRectangleAndTheWindowMatchesAWholeRedraw) {
    // The ring's 24 px square turned 30 degrees spans 24 (cos 30 + sin 30) = 32.8 px, and 2 px of
    // soft edge on each side: 37 or 38 px square once rounded out to whole pixels.
    for (float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE("render scale " + std::to_string(scale));
        renderer().setQuality(RenderQuality{.scale = scale});
        settle();
        EXPECT_EQ(redrawn_, int64_t(kWidth) * kHeight) << "the first kept picture is drawn whole";
        expectSameAsWholeRedraw();
        for (int i = 0; i < 4; ++i) {
            blink();
            ASSERT_TRUE(step());
            EXPECT_GE(redrawn_, 37 * 37);
            EXPECT_LE(redrawn_, 38 * 38);
            expectSameAsWholeRedraw();
            EXPECT_FALSE(step()) << "nothing changed since";
        }
    }
}

TEST_F(RenderPartial, ReorderedCommandsAMovingCameraAResizeAndALostWindowRedrawEverything) {
    struct Change {
        const char* what;
        std::function<void()> apply;
        int width = kWidth;
    };
    const Change changes[] = {
        {"ring and button swap places in the list",
         [&] { std::swap(hud_.commands[1], hud_.commands[2]); }},
        {"the camera moves", [&] { camera_->transform().setPosition({0.2f, 1, 0}); }},
        {"the window is resized", [&] { engine().screen() = Screen{kWidth / 2, kHeight}; }, kWidth / 2},
        {"the window lost its pixels", [&] { renderer().invalidatePresentedFrame(); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        engine().screen() = Screen{kWidth, kHeight};
        settle();
        blink();
        ASSERT_TRUE(step());
        ASSERT_LT(redrawn_, int64_t(kWidth) * kHeight) << "a blink alone is a partial redraw";
        c.apply();
        ASSERT_TRUE(step());
        EXPECT_EQ(redrawn_, int64_t(c.width) * kHeight);
        if (c.width == kWidth) expectSameAsWholeRedraw();
    }
}

TEST(HudDamage, CoversWhatOneListHasAndTheOtherLacksUnlessTheSharedCommandsChangeOrder) {
    // Footprints by signature: a, b, c at their own places (top-left origin, 100 × 50 screen).
    const HudFootprint a{1, {0, 0, 10, 10}}, b{2, {20, 5, 30, 15}}, c{3, {90, 40, 120, 60}};
    using List = std::vector<HudFootprint>;
    const struct {
        const char* what;
        List before, after;
        std::optional<glm::ivec4> damage;  // GL's origin: bottom-left
    } cases[] = {
        {"the same list", {a, b}, {a, b}, glm::ivec4(0)},
        {"one gone", {a, b, c}, {a, c}, glm::ivec4(20, 35, 10, 10)},
        {"one new, clamped to the screen", {a}, {a, c}, glm::ivec4(90, 0, 10, 10)},
        {"one changed: old and new place", {a, b}, {a, c}, glm::ivec4(20, 0, 80, 45)},
        {"one of two copies gone", {a, b, a}, {a, a}, glm::ivec4(20, 35, 10, 10)},
        {"two shared commands swapped", {a, b}, {b, a}, std::nullopt},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.what);
        EXPECT_EQ(hudDamage(t.before, t.after, 100, 50), t.damage);
    }
}

}  // namespace
}  // namespace rm::test
