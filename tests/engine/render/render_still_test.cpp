// A window whose picture has not changed is neither drawn nor presented again: the renderer's
// frame step compares what it would draw with what it drew last.
#include "engine/render/render_target.h"
#include "tests/engine/render/render_fixture.h"

namespace rm::test {
namespace {

class RenderStill : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A skip raised in the base SetUp returns only from the base, so without this check the
        // lines below would still build a target and draw.
        if (IsSkipped()) return;
        target_ = std::make_unique<RenderTarget>(kWidth, kHeight);
        camera_ = &addCamera();
        box_ = &addMesh(makeBox(), {0, 0, 5}, unlit({1, 0, 0, 1}));
        hud_.commands.resize(1);
        hud_.commands[0].size = {20, 10};
        // The source returns a reference to hud_, so an edit to its commands reaches the next
        // frame step without setting the source again. TearDown takes the lambda out because it
        // captures this fixture.
        renderer().setHudSource([this](Engine&) -> const UiDrawList& { return hud_; });
        ASSERT_TRUE(drawsAgain());  // the first frame always draws
    }
    void TearDown() override {
        renderer().setHudSource(nullptr);
        renderer().setQuality(RenderQuality{});
    }

    // One frame step; true when it drew.
    bool drawsAgain() {
        renderer().render(engine());
        return !renderer().frameUnchanged();
    }

    std::unique_ptr<RenderTarget> target_;
    Camera* camera_ = nullptr;
    MeshRenderer* box_ = nullptr;
    UiDrawList hud_;
};

TEST_F(RenderStill, AnUnchangedFrameIsNotDrawnAndEveryVisibleChangeIs) {
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    auto bitmap = std::make_shared<UiBitmap>();
    bitmap->width = bitmap->height = 1;
    bitmap->rgba.assign(4, 255);
    // The changes pile up in this order: "renderer shown" needs the hidden step before it, and the
    // bitmap's version matters only once the bitmap is on command 0.
    const Change changes[] = {
        {"mesh moved", [&] { box_->transform().setPosition({0.1f, 0, 5}); }},
        {"material colour", [&] { box_->material.baseColor.g = 0.5f; }},
        {"renderer hidden", [&] { box_->setEnabled(false); }},
        {"renderer shown", [&] { box_->setEnabled(true); }},
        {"mesh edited", [&] { box_->mesh->markChanged(); }},
        {"camera turned", [&] { camera_->transform().lookAt({0, 1, 5}); }},
        {"field of view", [&] { camera_->fieldOfView = 50; }},
        {"HUD colour", [&] { hud_.commands[0].color.a = 0.5f; }},
        {"HUD bitmap", [&] { hud_.commands[0].bitmap = bitmap; }},
        {"HUD bitmap pixels", [&] { ++bitmap->version; }},
        {"HUD command added", [&] { hud_.commands.emplace_back(); }},
        {"screen resized", [&] { engine().screen() = Screen{kWidth / 2, kHeight}; }},
        {"render scale", [&] { renderer().setQuality(RenderQuality{.scale = 0.5f}); }},
        {"window lost its pixels", [&] { renderer().invalidatePresentedFrame(); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        // This also shows that the previous change was drawn only once: one that kept on drawing
        // would fail here, under the next one's trace.
        EXPECT_FALSE(drawsAgain());
        c.apply();
        EXPECT_TRUE(drawsAgain());
    }
    // The loop checks each change at the start of the next round, so the last one needs its check
    // here.
    EXPECT_FALSE(drawsAgain());
}

}  // namespace
}  // namespace rm::test
