#include "engine/render/hud_atlas.h"

namespace rm {

namespace {

// A bitmap's footprint: its texels and the border around them.
constexpr int kBorder = 1;

}  // namespace

bool HudAtlas::accepts(int width, int height) {
    return width > 0 && height > 0 && width + 2 * kBorder <= kSize && height <= kMaxBitmapHeight;
}

HudAtlas::Slot* HudAtlas::place(uint64_t key, int width, int height, int64_t frame) {
    if (!accepts(width, height)) return nullptr;
    auto found = slots_.find(key);
    if (found != slots_.end() && found->second.size == glm::ivec2(width, height)) {
        found->second.lastUsed = frame;
        return &found->second;
    }
    const int w = width + 2 * kBorder, h = height + 2 * kBorder;
    // The lowest shelf that fits without wasting more than half its height, else a new one.
    Shelf* shelf = nullptr;
    for (Shelf& s : shelves_)
        if (s.height >= h && s.height <= 2 * h && s.usedWidth + w <= kSize) {
            shelf = &s;
            break;
        }
    if (!shelf) {
        if (nextShelfY_ + h > kSize) return nullptr;
        shelves_.push_back({nextShelfY_, h, 0});
        nextShelfY_ += h;
        shelf = &shelves_.back();
    }
    Slot& slot = slots_[key];
    slot.origin = {shelf->usedWidth + kBorder, shelf->y + kBorder};
    slot.size = {width, height};
    slot.filled = false;
    slot.lastUsed = frame;
    shelf->usedWidth += w;
    return &slot;
}

bool HudAtlas::holdsUnused(int64_t frame) const {
    for (const auto& [key, slot] : slots_)
        if (slot.lastUsed != frame) return true;
    return false;
}

void HudAtlas::reset() {
    slots_.clear();
    shelves_.clear();
    // The white block has a shelf of its own at the top.
    shelves_.push_back({0, kWhiteSize, kWhiteSize});
    nextShelfY_ = kWhiteSize;
}

}  // namespace rm
