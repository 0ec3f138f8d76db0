// The renderer's quality: the render scale's smaller scene buffer, stretched over the target.
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/render/gl_context.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer.h"

namespace rm {

void Renderer::setQuality(const RenderQuality& quality) {
    quality_ = quality;
    quality_.scale = std::isfinite(quality.scale) ? std::clamp(quality.scale, 0.25f, 1.0f) : 1.0f;
}

void Renderer::drawCameras(const std::vector<Camera*>& cameras, Scene& s, int width, int height) {
    int sceneW = std::max(1, static_cast<int>(std::lround(width * quality_.scale)));
    int sceneH = std::max(1, static_cast<int>(std::lround(height * quality_.scale)));
    stats_.sceneWidth = width;
    stats_.sceneHeight = height;
    if (cameras.empty()) return;
    if ((sceneW >= width && sceneH >= height) || sceneBufferFailed_) {
        for (Camera* c : cameras) drawCamera(*c, s, width, height);
        return;
    }
    // A smaller picture, stretched over the target; the HUD is drawn afterwards at full size.
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    if (!sceneBuffer_ || sceneBuffer_->width() != sceneW || sceneBuffer_->height() != sceneH ||
        sceneBufferContext_ != currentGlContext()) {
        sceneBuffer_.reset();
        try {
            sceneBuffer_ = std::make_unique<RenderTarget>(sceneW, sceneH);
            sceneBufferContext_ = currentGlContext();
        } catch (const std::exception& e) {
            // No smaller buffer to be had: draw at full size and say so once.
            logWarning(std::string("Renderer: render scale off: ") + e.what());
            sceneBufferFailed_ = true;
            for (Camera* c : cameras) drawCamera(*c, s, width, height);
            return;
        }
    }
    sceneBuffer_->bind();
    for (Camera* c : cameras) drawCamera(*c, s, sceneW, sceneH);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(target));
    glBlitFramebuffer(0, 0, sceneW, sceneH, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    stats_.sceneWidth = sceneW;
    stats_.sceneHeight = sceneH;
}

}  // namespace rm
