// The renderer's quality: the render scale's smaller scene buffer, stretched over the target.
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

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
    // Making a buffer binds it: ask for the frame's own target first.
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    RenderTarget* buffer = nullptr;
    if (sceneW < width || sceneH < height)
        buffer = sceneBuffer_.acquire(sceneW, sceneH, "Renderer: render scale off: ");
    if (!buffer) {  // full size asked for, or no smaller buffer to be had (the slot said so once)
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
        for (Camera* c : cameras) drawCamera(*c, s, width, height);
        return;
    }
    // A smaller picture, stretched over the target; the HUD is drawn afterwards at full size.
    buffer->bind();
    // A clipped frame redraws the buffer's pixels under the clip, with a margin for the stretch's
    // filter, which reads neighbours.
    const std::optional<glm::ivec4> clip = clip_;
    if (clip) {
        constexpr int kFilterMargin = 2;
        float sx = static_cast<float>(sceneW) / width, sy = static_cast<float>(sceneH) / height;
        glm::ivec2 lo(static_cast<int>(std::floor(clip->x * sx)) - kFilterMargin,
                      static_cast<int>(std::floor(clip->y * sy)) - kFilterMargin);
        glm::ivec2 hi(static_cast<int>(std::ceil((clip->x + clip->z) * sx)) + kFilterMargin,
                      static_cast<int>(std::ceil((clip->y + clip->w) * sy)) + kFilterMargin);
        lo = glm::max(lo, glm::ivec2(0));
        hi = glm::max(glm::min(hi, glm::ivec2(sceneW, sceneH)), lo);
        clip_ = glm::ivec4(lo, hi - lo);
    }
    for (Camera* c : cameras) drawCamera(*c, s, sceneW, sceneH);
    clip_ = clip;
    applyClip();  // the stretch, too, writes only the clip
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(target));
    glBlitFramebuffer(0, 0, sceneW, sceneH, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    stats_.sceneWidth = sceneW;
    stats_.sceneHeight = sceneH;
}

}  // namespace rm
