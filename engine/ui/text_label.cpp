/*
 * Renders a label's text into a bitmap and places it as one quad in the label's rect.
 * appendDrawCommands calls refresh first, which renders again only when the text or a setting that
 * shapes the pixels differs from the last render. Each render makes a new bitmap rather than
 * editing the shared one, so draw commands that still hold the old one keep their pixels.
 */
#include "engine/ui/text_label.h"

#include <atomic>
#include <cmath>

#include "engine/ui/ui_system.h"

namespace rm {

namespace {
// Counting from 1 gives each label its own id and leaves 0, the default in UiBitmap, unused.
std::atomic<uint64_t> nextBitmapId{1};
}

TextLabel::TextLabel() : bitmapId_(nextBitmapId++) {}

void TextLabel::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    dirty_ = true;
}

void TextLabel::refresh(FontLibrary& fonts, float scale, float rectWidth) {
    int pixelSize = static_cast<int>(std::lround(fontSize * scale));
    int wrapWidth = wrap ? static_cast<int>(std::lround(rectWidth)) : 0;
    if (!dirty_ && bitmap_ && pixelSize == renderedPixelSize_ && wrapWidth == renderedWrapWidth_ &&
        alignment == renderedAlign_)
        return;
    auto bitmap = std::make_shared<UiBitmap>(fonts.render(text_, pixelSize, wrapWidth, alignment));
    bitmap->id = bitmapId_;
    bitmap->version = ++version_;
    bitmap_ = std::move(bitmap);
    dirty_ = false;
    renderedPixelSize_ = pixelSize;
    renderedWrapWidth_ = wrapWidth;
    renderedAlign_ = alignment;
}

void TextLabel::appendDrawCommands(UiDrawContext& context) {
    refresh(context.ui.fonts(), context.scale, context.rect.size.x);
    // An empty bitmap has nothing to draw, and its zero size would be a divisor in the pivot
    // calculation below.
    if (!bitmap_ || bitmap_->width == 0 || bitmap_->height == 0) return;
    const Rect& r = context.rect;
    glm::vec2 size{static_cast<float>(bitmap_->width), static_cast<float>(bitmap_->height)};
    glm::vec2 at = r.min;
    // A bitmap 100 wide in a rect 300 wide moves right by 100. One wider than the rect gets a
    // negative shift and sticks out equally on both sides.
    if (alignment == TextAlign::Center) at.x += (r.size.x - size.x) * 0.5f;
    if (alignment == TextAlign::Right) at.x += r.size.x - size.x;
    if (verticalAlignment == TextVerticalAlign::Middle) at.y += (r.size.y - size.y) * 0.5f;
    if (verticalAlignment == TextVerticalAlign::Bottom) at.y += r.size.y - size.y;
    UiDrawCommand cmd;
    // Whole pixels keep glyph edges crisp.
    cmd.topLeft = glm::floor(at + 0.5f);
    cmd.size = size;
    cmd.rotationDeg = context.rotationDeg;
    // The label turns about its rect's pivot, expressed inside the bitmap's quad.
    cmd.pivot = (r.min + r.size * context.pivot - cmd.topLeft) / size;
    cmd.color = color;
    cmd.bitmap = bitmap_;
    context.out.push_back(std::move(cmd));
}

}  // namespace rm
