// Text labels render through SDL_ttf into bitmaps, once per text.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>

#include "engine/ui/text_label.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/ui_test_util.h"
#include "tests/support/engine_fixture.h"

namespace rm::test {
namespace {

// Drives one TextLabel on a canvas and checks the bitmap it yields and the draw command the UI
// system records for it. A test sets text or style, calls rendered() to run a UI build, then reads
// the returned bitmap or the draw list. Both are read only after a build, so a change under test
// needs its own rendered() call first.
class UiTextLabel : public EngineFixture {
protected:
    UiTextLabel() {
        ui = &UiSystem::install(engine());
        GameObject& canvas = makeCanvas(world());
        // Centre and size put the rect at x 100 to 700 and y 50 to 350 in reference units.
        GameObject& o = makeRect(world(), canvas, "timeText", {400, 200}, {600, 300});
        label = &o.addComponent<TextLabel>();
    }
    // The shared pointer keeps an earlier bitmap readable after later builds, so tests can compare
    // old with new.
    std::shared_ptr<const UiBitmap> rendered() {
        ui->build(engine());
        return label->bitmap();
    }
    // Starts at byte 3 and steps by 4 to read only alpha; values of 0, 128 and 200 count as one
    // pixel.
    static size_t opaquePixels(const UiBitmap& b) {
        size_t n = 0;
        for (size_t i = 3; i < b.rgba.size(); i += 4) n += b.rgba[i] > 128;
        return n;
    }
    UiSystem* ui;
    TextLabel* label;
};

TEST_F(UiTextLabel, RendersGlyphPixelsOncePerText) {
    label->setText("Level 3");
    auto first = rendered();
    ASSERT_GT(first->width, 0);
    EXPECT_EQ(first->rgba.size(), static_cast<size_t>(first->width) * first->height * 4);
    EXPECT_GT(opaquePixels(*first), 50u);
    const uint64_t version = first->version;

    label->setText("Level 3");
    // The tint travels in the draw command, so changing it must leave the pixels and their version
    // alone.
    label->color = {1, 0, 0, 1};
    EXPECT_EQ(rendered()->version, version);
    ASSERT_EQ(ui->drawList().commands.size(), 1u);
    EXPECT_EQ(ui->drawList().commands[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(ui->drawList().commands[0].bitmap->id, first->id);

    label->setText("Level 4");
    EXPECT_NE(rendered()->version, version);

    label->setText("");
    EXPECT_EQ(rendered()->width, 0);
    EXPECT_TRUE(ui->drawList().commands.empty());
}

TEST_F(UiTextLabel, BothLineBreaksMakeTheSameTwoLines) {
    label->setText("Score");
    const int oneLine = rendered()->height;
    label->setText("Score\r\n100");
    auto crlfBitmap = rendered();
    label->setText("Score\n100");
    auto lfBitmap = rendered();
    const UiBitmap& crlf = *crlfBitmap;
    const UiBitmap& lf = *lfBitmap;
    // One and a half lines is the threshold: with a 40 pixel line, the two-line bitmap must exceed
    // 60.
    EXPECT_GT(crlf.height, oneLine * 3 / 2);
    EXPECT_EQ(crlf.width, lf.width);
    EXPECT_EQ(crlf.height, lf.height);
    EXPECT_EQ(crlf.rgba, lf.rgba);
}

TEST_F(UiTextLabel, WrapKeepsTextInsideTheRectAndAlignmentPlacesIt) {
    label->wrap = true;
    label->setText("The quick brown fox jumps over the lazy dog again and again");
    const UiBitmap wrapped = *rendered();
    const float rectWidth = ui->screenRect(label->gameObject()).size.x;
    EXPECT_LE(wrapped.width, rectWidth);
    EXPECT_GT(wrapped.height, label->fontSize * ui->scaleOf(label->gameObject()) * 2);

    label->wrap = false;
    label->setText("OK");
    label->alignment = TextAlign::Right;
    label->verticalAlignment = TextVerticalAlign::Bottom;
    const UiBitmap ok = *rendered();
    const Rect r = ui->screenRect(label->gameObject());
    const UiDrawCommand& cmd = ui->drawList().commands.at(0);
    // Right alignment is checked by the bitmap's far edge, with one pixel allowed for rounding.
    EXPECT_NEAR(cmd.topLeft.x + ok.width, r.max().x, 1.0f);
    EXPECT_NEAR(cmd.topLeft.y + ok.height, r.max().y, 1.0f);
}

TEST_F(UiTextLabel, MissingFontLogsOnceAndDrawsNothing) {
    // A FIFO in the font's place would hold the first frame for ever if it were opened as a file.
    const std::string fifo = dataDir() + "/font.ttf";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::pair<std::string, const char*> fonts[] = {{"/nonexistent/font.ttf", "No such file"},
                                                         {fifo, "is not a regular file"}};
    for (const auto& [path, why] : fonts) {
        SCOPED_TRACE(path);
        expectError("^Font '" + path + "' cannot be opened: " + why);
        // Clearing per path keeps the first font's error out of the second font's count.
        log().clear();
        ui->fonts().setFontPath(path);
        label->setText("A");
        EXPECT_EQ(rendered()->width, 0);
        // A different text forces another render attempt, which must not log the error again.
        label->setText("B");
        EXPECT_EQ(rendered()->width, 0);
        EXPECT_EQ(log().count(LogLevel::Error), 1u);
    }
}

}  // namespace
}  // namespace rm::test
