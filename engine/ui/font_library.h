#pragma once
// Fonts for text labels, opened once per pixel size and kept for the library's life, and the
// text-to-bitmap step. SDL_ttf needs no window, so headless runs render text too.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/ui/ui_draw_list.h"

typedef struct _TTF_Font TTF_Font;

namespace rm {

/// Horizontal placement of text lines.
enum class TextAlign { Left, Center, Right };
/// Vertical placement of a text block in its rect.
enum class TextVerticalAlign { Top, Middle, Bottom };

/// The default UI font file.
inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

/// Opened fonts and the text renderer. Main thread only.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// Font file used from now on (fonts already opened from the old path are closed).
    void setFontPath(std::string path);
    /// The font file in use.
    const std::string& fontPath() const { return path_; }

    /// Renders white text (alpha carries the glyph coverage) at `pixelSize`. "\r\n", "\n" and
    /// a lone "\r" break lines; `wrapWidth` > 0 also wraps words at that many pixels. Lines are
    /// aligned within the bitmap by `align`. Returns an empty bitmap for empty text or when the
    /// font cannot be opened (that is logged once per path).
    UiBitmap render(const std::string& text, int pixelSize, int wrapWidth, TextAlign align);

private:
    TTF_Font* font(int pixelSize);

    std::string path_ = kDefaultFontPath;
    std::map<int, TTF_Font*> fonts_;
    std::string failedPath_;
    std::string fontBytes_;  ///< the file at path_, read once (a regular file of bounded size)
};

}  // namespace rm
