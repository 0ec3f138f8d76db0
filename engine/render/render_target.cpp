/*
 * Builds a framebuffer from a colour and a depth renderbuffer, reads its pixels back as an image,
 * and lets a slot reuse one target across frames. GL names mean something only in the context that
 * made them, so the target and the slot each remember theirs and compare it before freeing or
 * reusing. Making or freeing a target changes the framebuffer binding, so callers bind their own
 * again afterwards.
 */
#include "engine/render/render_target.h"

#include <epoxy/gl.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/render/gl_context.h"

namespace rm {

RenderTarget::RenderTarget(int width, int height)
    : width_(width), height_(height), context_(currentGlContext()) {
    if (context_ == 0) throw std::runtime_error("no GL context is current");
    if (width <= 0 || height <= 0)
        throw std::runtime_error("bad render target size " + std::to_string(width) + "x" +
                                 std::to_string(height));
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // A constructor that throws gets no destructor call, so the three objects are freed here.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &fbo_);
        glDeleteRenderbuffers(1, &color_);
        glDeleteRenderbuffers(1, &depth_);
        throw std::runtime_error("offscreen framebuffer incomplete (status " + std::to_string(status) + ")");
    }
}

RenderTarget::~RenderTarget() {
    // In another context these names could belong to other objects, and deleting them would
    // destroy those.
    if (context_ != currentGlContext()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
}

void RenderTarget::bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }

RgbaImage RenderTarget::read() const {
    bind();
    RgbaImage image;
    image.width = width_;
    image.height = height_;
    image.rgba.resize(static_cast<size_t>(width_) * height_ * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL's rows start at the bottom; images start at the top.
    const size_t row = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> tmp(row);
    // Swaps rows from the outside in: with 5 rows, 0 trades with 4 and 1 with 3, while the middle
    // row stays.
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* a = image.rgba.data() + y * row;
        uint8_t* b = image.rgba.data() + (height_ - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    // The window's pixels are opaque whatever alpha the surfaces wrote; so is a screenshot.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

RenderTarget* RenderTargetSlot::acquire(int width, int height, const char* refusedWarning) {
    if (refused_) return nullptr;
    if (target_ && target_->width() == width && target_->height() == height && context_ == currentGlContext())
        return target_.get();
    // Frees the old target before making the new one, so the two never take memory together. A
    // failure below therefore leaves the slot empty.
    target_.reset();
    try {
        target_ = std::make_unique<RenderTarget>(width, height);
        context_ = currentGlContext();
        return target_.get();
    } catch (const std::exception& e) {
        logWarning(std::string(refusedWarning) + e.what());
        // Set on any exception from the constructor, a bad size or a missing context included;
        // nothing in the slot clears it.
        refused_ = true;
        return nullptr;
    }
}

}  // namespace rm
