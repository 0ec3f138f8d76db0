#pragma once
// An offscreen framebuffer (colour RGBA8 + 24-bit depth) for screenshots, benchmarks and the
// renderer's own buffers, and a slot that keeps one across frames.
#include <cstdint>
#include <memory>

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
    /// The GL framebuffer object's name.
    unsigned framebuffer() const { return fbo_; }
    /// Reads the colour buffer back, rows top to bottom. Binds this target.
    RgbaImage read() const;

private:
    int width_, height_;
    uint64_t context_;
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
};

/// One RenderTarget kept from frame to frame, made again when the size asked for or the current
/// GL context changes. Once the driver refuses one, the slot stays empty for good.
class RenderTargetSlot {
public:
    /// The target of width × height in the current context, made if needed; nullptr when the
    /// driver refused one (logged once as a warning starting with `refusedWarning`).
    RenderTarget* acquire(int width, int height, const char* refusedWarning);
    /// Frees the target (its GL objects only if their context is current); a refusal stays.
    void release() { target_.reset(); }
    /// True after a refusal.
    bool refused() const { return refused_; }

private:
    std::unique_ptr<RenderTarget> target_;
    uint64_t context_ = 0;
    bool refused_ = false;
};

}  // namespace rm
