#pragma once
// A line or block of text drawn in its RectTransform. The text is rendered into a bitmap only when
// it changes (or the pixel size or wrap width does, after a window resize); colour changes are a
// tint and never re-render.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/ui/font_library.h"
#include "engine/ui/ui_graphic.h"

namespace rm {

/// Text in its rect, rendered once per text.
class TextLabel : public UiGraphic {
public:
    TextLabel();

    float fontSize = 36;                                  ///< reference units (line height)
    glm::vec4 color{1.0f};                                ///< straight alpha
    TextAlign alignment = TextAlign::Left;                ///< horizontal, lines within the rect
    TextVerticalAlign verticalAlignment = TextVerticalAlign::Top;
    bool wrap = false;                                    ///< wrap words at the rect's width

    /// The current text.
    const std::string& text() const { return text_; }
    /// Replaces the text; setting the same text again changes nothing.
    void setText(std::string text);

    /// Renders now if the text, size or wrap width changed since the last render.
    void refresh(FontLibrary& fonts, float scale, float rectWidth);
    /// The last rendered bitmap (nullptr before the first build); its version changes with pixels.
    const std::shared_ptr<const UiBitmap>& bitmap() const { return bitmap_; }

    void appendDrawCommands(UiDrawContext& context) override;

private:
    std::string text_;
    std::shared_ptr<const UiBitmap> bitmap_;
    uint64_t bitmapId_;
    uint64_t version_ = 0;
    bool dirty_ = true;
    int renderedPixelSize_ = -1;
    int renderedWrapWidth_ = -1;
    TextAlign renderedAlign_ = TextAlign::Left;
};

}  // namespace rm
