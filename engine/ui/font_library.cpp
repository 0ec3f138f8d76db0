#include "engine/ui/font_library.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>

#include "engine/core/log.h"
#include "engine/core/regular_file.h"

namespace rm {

namespace {
constexpr size_t kMaxFontBytes = 32u << 20;

// SDL_ttf keeps a count of inits; one per process is enough and is never undone, so libraries
// of successive engines (tests) share it safely.
bool ttfReady() {
    // A failed start is remembered as well: it is logged once, and font() then returns null for
    // any size not already cached.
    static const bool ready = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        logError(std::string("SDL_ttf failed to start: ") + TTF_GetError());
        return false;
    }();
    return ready;
}

// "\r\n" and a lone "\r" become "\n": the renderer breaks lines on "\n" only.
std::string normaliseBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out.push_back('\n');
            // Skips the second half of a pair so that it counts as one break: "a\r\nb\rc" becomes
            // "a\nb\nc".
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}
}  // namespace

FontLibrary::FontLibrary() = default;

FontLibrary::~FontLibrary() {
    for (auto& entry : fonts_) TTF_CloseFont(entry.second);
}

void FontLibrary::setFontPath(std::string path) {
    if (path == path_) return;
    for (auto& entry : fonts_) TTF_CloseFont(entry.second);
    fonts_.clear();
    fontBytes_.clear();
    path_ = std::move(path);
}

TTF_Font* FontLibrary::font(int pixelSize) {
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
    if (!ttfReady() || failedPath_ == path_) return nullptr;
    if (fontBytes_.empty()) {
        try {
            // Read by us, so that a FIFO or a device in the font's place is refused, not waited on.
            fontBytes_ = readRegularFile(path_, kMaxFontBytes);
        } catch (const FileReadError& e) {
            failedPath_ = path_;
            logError("Font '" + path_ + "' cannot be opened: " + e.what());
            return nullptr;
        }
    }
    SDL_RWops* bytes = SDL_RWFromConstMem(fontBytes_.data(), static_cast<int>(fontBytes_.size()));
    TTF_Font* f = bytes ? TTF_OpenFontRW(bytes, 1, pixelSize) : nullptr;
    if (!f) {
        failedPath_ = path_;
        logError("Font '" + path_ + "' cannot be opened: " + TTF_GetError());
        return nullptr;
    }
    fonts_[pixelSize] = f;
    return f;
}

UiBitmap FontLibrary::render(const std::string& text, int pixelSize, int wrapWidth,
                             TextAlign align) {
    UiBitmap out;
    if (text.empty() || pixelSize <= 0) return out;
    TTF_Font* f = font(pixelSize);
    if (!f) return out;
    std::string lines = normaliseBreaks(text);
    // Nothing but line breaks has no width, which the renderer refuses: it draws nothing anyway.
    if (lines.find_first_not_of('\n') == std::string::npos) return out;
    // Alignment is state on the font, which all texts of this size share, so it is set before each
    // render.
    TTF_SetFontWrappedAlign(f, align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                               : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(f, lines.c_str(), white,
                                                           static_cast<Uint32>(wrapWidth > 0 ? wrapWidth : 0));
    if (!rendered) {
        logWarning(std::string("Text not rendered: ") + TTF_GetError());
        return out;
    }
    SDL_Surface* argb = rendered->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? rendered
                            : SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb) {
        out.width = argb->w;
        out.height = argb->h;
        out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
        SDL_LockSurface(argb);
        const auto* base = static_cast<const uint8_t*>(argb->pixels);
        for (int y = 0; y < out.height; ++y) {
            // Rows are `pitch` bytes apart, which may exceed width x 4.
            const auto* row = reinterpret_cast<const uint32_t*>(base + static_cast<size_t>(y) * argb->pitch);
            uint8_t* dst = out.rgba.data() + static_cast<size_t>(y) * out.width * 4;
            for (int x = 0; x < out.width; ++x) {
                uint32_t p = row[x];
                // ARGB8888 is defined on the 32-bit value, so shifts pick the channels whatever
                // the machine's byte order: 0x80FFFFFF gives 255, 255, 255, 128.
                dst[x * 4 + 0] = static_cast<uint8_t>(p >> 16);
                dst[x * 4 + 1] = static_cast<uint8_t>(p >> 8);
                dst[x * 4 + 2] = static_cast<uint8_t>(p);
                dst[x * 4 + 3] = static_cast<uint8_t>(p >> 24);
            }
        }
        SDL_UnlockSurface(argb);
        // Without a conversion argb is the rendered surface itself, which is freed once below.
        if (argb != rendered) SDL_FreeSurface(argb);
    }
    SDL_FreeSurface(rendered);
    return out;
}

}  // namespace rm
