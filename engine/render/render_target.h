#pragma once
// An offscreen framebuffer (colour RGBA8 + 24-bit depth) for screenshots and benchmarks.
#include <cstdint>

#include "engine/render/rgba_image.h"

namespace rm {

/// GL framebuffer object of a fixed size, made in the current GL context.
class RenderTarget {
public:
    /// Needs a current GL context; throws std::runtime_error when the framebuffer is incomplete.
    RenderTarget(int width, int height);
    /// Frees the framebuffer if its context is current.
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    /// Pixels across.
    int width() const { return width_; }
    /// Pixels down.
    int height() const { return height_; }
    /// Makes this the draw and read framebuffer.
    void bind() const;
    /// Reads the colour buffer back, rows top to bottom. Binds this target.
    RgbaImage read() const;

private:
    int width_, height_;
    uint64_t context_;
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
};

}  // namespace rm
