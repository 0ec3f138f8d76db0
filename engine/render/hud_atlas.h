#pragma once
// Where HUD bitmaps sit in the renderer's shared HUD texture: small bitmaps (texts, mostly) are
// packed side by side on shelves, so texts and plain shapes can share one texture and one draw.
// Bookkeeping only; the HUD pass does the uploads.
#include <cstdint>
#include <glm/glm.hpp>
#include <unordered_map>
#include <vector>

namespace rm {

class HudAtlas {
public:
    /// The texture's side in texels.
    static constexpr int kSize = 1024;
    /// Texels of the white block in the top-left corner that plain shapes sample.
    static constexpr int kWhiteSize = 4;
    /// Tallest bitmap placed here; taller ones get a texture of their own.
    static constexpr int kMaxBitmapHeight = 256;

    /// A bitmap's place: its texels start at `origin`; a one-texel border (a copy of its edge)
    /// surrounds them so filtering at the edge reads the bitmap's own colours.
    struct Slot {
        glm::ivec2 origin{0};
        glm::ivec2 size{0};
        bool filled = false;   ///< texels uploaded at least once
        uint64_t version = 0;  ///< the bitmap version they show
        int64_t lastUsed = 0;  ///< the frame that last placed it
    };

    HudAtlas() { reset(); }

    /// Whether a bitmap of this size may go here at all.
    static bool accepts(int width, int height);

    /// The slot of `key` if it holds a bitmap of this size (its version may be stale), else a new
    /// slot for it, marked used in `frame`; null when no shelf has room.
    Slot* place(uint64_t key, int width, int height, int64_t frame);
    /// Whether a slot was last used before `frame`: then reset() and placing the frame's bitmaps
    /// again makes room.
    bool holdsUnused(int64_t frame) const;
    /// Forgets every slot but the white block.
    void reset();
    /// Slots placed since the last reset.
    size_t slots() const { return slots_.size(); }

private:
    struct Shelf {
        int y, height, usedWidth;
    };
    std::unordered_map<uint64_t, Slot> slots_;
    std::vector<Shelf> shelves_;
    int nextShelfY_ = 0;
};

}  // namespace rm
