// Rect layout: reference units scale with the window height and anchored corners keep their
// distance to their corner whatever the window's aspect.
#include <gtest/gtest.h>

#include "engine/ui/ui_system.h"
#include "tests/engine/ui/ui_test_util.h"
#include "tests/support/engine_fixture.h"

namespace rm::test {
namespace {

// Checks where UI rects land on the screen. One test asks for the pixel rect of objects hugging
// the corners and the centre at two window sizes; the other builds the draw list and reads
// positions, sizes and order from its commands. The corner table feeds both the creation of the
// objects and the expected values, which are matched by index.
struct AnchorCase {
    const char* name;
    glm::vec2 anchor;  // also the pivot: the rect hugs that corner
    glm::vec2 offset;  // reference units, inwards
};

// Offsets point inwards, so their sign flips with the anchor: x is -20 at a right edge and y is
// -30 at a bottom edge.
const AnchorCase kCorners[] = {
    {"top_left", {0, 0}, {20, 30}},
    {"top_right", {1, 0}, {-20, 30}},
    {"bottom_left", {0, 1}, {20, -30}},
    {"bottom_right", {1, 1}, {-20, -30}},
    {"centre", {0.5f, 0.5f}, {0, 0}},
};

class UiLayout : public EngineFixture {};

TEST_F(UiLayout, AnchoredRectsKeepTheirCornersAcrossAspects) {
    UiSystem& ui = UiSystem::install(engine());
    GameObject& canvas = makeCanvas(world());
    const glm::vec2 size{200, 100};
    std::vector<GameObject*> rects;
    for (const AnchorCase& c : kCorners) {
        GameObject& o = world().createObject(c.name, &canvas);
        o.addComponent<RectTransform>().setRect(c.anchor, c.anchor, c.offset, size);
        rects.push_back(&o);
    }
    // A height of 720 gives a scale of 2/3, 1080 gives 1. The objects are made once and only the
    // screen changes, so a rect kept from the first window would fail in the second.
    for (Screen screen : {Screen{1280, 720}, Screen{2400, 1080}}) {
        engine().screen() = screen;
        const float scale = screen.height / 1080.0f;
        const glm::vec2 window{static_cast<float>(screen.width), static_cast<float>(screen.height)};
        for (size_t i = 0; i < rects.size(); ++i) {
            const AnchorCase& c = kCorners[i];
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(screen.width));
            Rect r = ui.screenRect(*rects[i]);
            EXPECT_NEAR(r.size.x, size.x * scale, 1e-3);
            EXPECT_NEAR(r.size.y, size.y * scale, 1e-3);
            // The pivot (here the corner of the rect facing the anchor) sits at the anchor + offset.
            glm::vec2 pivotAt = r.min + r.size * c.anchor;
            // For top_right at 1280x720 this is (1280 - 20 * 2/3, 30 * 2/3), about (1266.67, 20).
            glm::vec2 expected = window * c.anchor + c.offset * scale;
            EXPECT_NEAR(pivotAt.x, expected.x, 1e-3);
            EXPECT_NEAR(pivotAt.y, expected.y, 1e-3);
        }
    }
}

TEST_F(UiLayout, StretchedChildrenFollowTheirParentAndDrawInTreeOrder) {
    UiSystem& ui = UiSystem::install(engine());
    // A height of 1080 makes the scale 1, so the pixels expected below equal reference units.
    engine().screen() = Screen{1920, 1080};
    GameObject& canvas = makeCanvas(world());
    GameObject& panel = makeRect(world(), canvas, "Panel", {960, 540}, {800, 400});
    panel.addComponent<Image>().color = {1, 0, 0, 1};
    GameObject& fill = world().createObject("Fill", &panel);
    fill.addComponent<RectTransform>().setStretch(10);
    fill.addComponent<Image>().color = {0, 1, 0, 1};
    // The right half of the panel: anchors 0.5..1 across, full height.
    GameObject& half = world().createObject("Half", &panel);
    RectTransform& h = half.addComponent<RectTransform>();
    h.setAnchors({0.5f, 0}, {1, 1});
    // With no size of its own the rect is exactly its anchor span: x starts at 560 + 0.5 * 800 =
    // 960 and the width is 400.
    h.sizeDelta = {0, 0};
    half.addComponent<Image>().color = {0, 0, 1, 1};
    // Both canvases keep sort order 0; the one created second is expected to draw last.
    GameObject& later = makeCanvas(world(), "Later");
    makeRect(world(), later, "OnTop", {100, 100}, {50, 50}).addComponent<Image>();

    ui.build(engine());
    const auto& cmds = ui.drawList().commands;
    ASSERT_EQ(cmds.size(), 4u);
    EXPECT_EQ(cmds[0].topLeft, glm::vec2(560, 340));
    // The stretch insets each side by 10: 560 + 10 and 340 + 10, leaving 800 - 20 by 400 - 20.
    EXPECT_EQ(cmds[1].topLeft, glm::vec2(570, 350));
    EXPECT_EQ(cmds[1].size, glm::vec2(780, 380));
    EXPECT_EQ(cmds[2].topLeft, glm::vec2(960, 340));
    EXPECT_EQ(cmds[2].size, glm::vec2(400, 400));
    EXPECT_EQ(cmds[3].topLeft, glm::vec2(75, 75));

    panel.setActive(false);
    // The second build must replace the list, not add to it: the panel's command and those of its
    // two children go, and OnTop's stays.
    ui.build(engine());
    ASSERT_EQ(ui.drawList().commands.size(), 1u);
    EXPECT_EQ(ui.drawList().commands[0].topLeft, glm::vec2(75, 75));
}

}  // namespace
}  // namespace rm::test
