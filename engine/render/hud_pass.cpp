// The HUD pass: the UI's draw list over the frame, one shader variant per shape family.
#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "engine/core/log.h"
#include "engine/render/renderer_parts.h"
#include "engine/render/shader_program.h"

namespace rm {

namespace {

// Commands at most this opaque are not drawn: 0.03 moves a pixel by at most 8 of 255 levels.
constexpr float kInvisibleAlpha = 0.03f;

// Shader families. Rectangles are boxes with no corner radius: one variant fewer to build
// before a first screen (made of panels and text) shows, at the cost of a few ALU operations.
enum HudFamily { kBoxFamily = 0, kEllipseFamily = 1, kTriangleFamily = 2, kFirstIconFamily = 3 };

int hudShapeFamily(const UiDrawCommand& c) {
    switch (c.shape) {
        case UiShape::Rectangle:
        case UiShape::RoundedRectangle: return kBoxFamily;
        case UiShape::Circle:
        case UiShape::Ring: return kEllipseFamily;
        case UiShape::Triangle: return kTriangleFamily;
        case UiShape::Icon: return kFirstIconFamily - 1 + c.iconId;
    }
    return kBoxFamily;
}

std::string hudShapeDefines(int family) {
    switch (family) {
        case kBoxFamily: return "#define SHAPE_ROUNDED 1\n";
        case kEllipseFamily: return "#define SHAPE_ELLIPSE 1\n";
        case kTriangleFamily: return "#define SHAPE_TRIANGLE 1\n";
        default: return "#define SHAPE_ICON 1\n#define ICON " + std::to_string(family - kFirstIconFamily + 1) + "\n";
    }
}

}  // namespace

void Renderer::drawHudList(const UiDrawList& hud, int width, int height) {
    Gpu& g = *gpu_;
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(g.hudVao);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const HudProgram* bound = nullptr;

    for (const UiDrawCommand& c : hud.commands) {
        // Nearly clear widgets (touch areas tinted only to mark them) change no pixel that a
        // player could tell, and large ones cost as much as any other.
        if (c.size.x <= 0 || c.size.y <= 0 || c.color.a <= kInvisibleAlpha) continue;
        float fillAmount = std::clamp(c.fillAmount, 0.0f, 1.0f);
        if (c.fill != FillMethod::None && fillAmount <= 0) continue;
        if (c.shape == UiShape::Icon && (c.iconId < 1 || c.iconId > kHudIcons)) {
            if (g.warnedIcons.insert(c.iconId).second)
                logWarning("Renderer: unknown HUD icon id " + std::to_string(c.iconId) + " is not drawn");
            continue;
        }
        if (const UiBitmap* bmp = c.bitmap.get()) {
            size_t expected = static_cast<size_t>(std::max(bmp->width, 0)) * std::max(bmp->height, 0) * 4;
            if (bmp->width <= 0 || bmp->height <= 0 || bmp->rgba.size() != expected) {
                if (g.warnedBitmaps.insert(bmp->id).second)
                    logWarning("Renderer: HUD bitmap " + std::to_string(bmp->id) + " of " + std::to_string(bmp->width) +
                               "x" + std::to_string(bmp->height) + " holds " + std::to_string(bmp->rgba.size()) +
                               " bytes; not drawn");
                continue;
            }
            // Owners give bitmaps stable ids; an unset id falls back to the bitmap's address.
            uint64_t key = bmp->id ? bmp->id : reinterpret_cast<uintptr_t>(bmp) | (uint64_t(1) << 63);
            Gpu::Texture& tex = g.textures[key];
            if (!tex.id) {
                glGenTextures(1, &tex.id);
                glBindTexture(GL_TEXTURE_2D, tex.id);
                tex.version = bmp->version + 1;  // forces the first upload
            } else {
                glBindTexture(GL_TEXTURE_2D, tex.id);
            }
            if (tex.version != bmp->version || tex.width != bmp->width || tex.height != bmp->height) {
                if (tex.width == bmp->width && tex.height == bmp->height)
                    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, bmp->width, bmp->height, GL_RGBA, GL_UNSIGNED_BYTE,
                                    bmp->rgba.data());
                else
                    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, bmp->width, bmp->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                                 bmp->rgba.data());
                tex.version = bmp->version;
                tex.width = bmp->width;
                tex.height = bmp->height;
                ++stats_.textureUploads;
            }
            tex.lastUsed = frameCounter_;
            // Pixel for pixel (text, mostly) is sampled exactly: crisper, and far cheaper.
            bool oneToOne = std::abs(c.size.x - bmp->width) < 0.5f && std::abs(c.size.y - bmp->height) < 0.5f &&
                            std::fmod(std::abs(c.rotationDeg), 360.0f) < 1e-3f;
            glBindSampler(0, oneToOne ? g.nearestSampler : g.linearSampler);
        } else {
            // Plain shapes sample white: textured or not is no variant of its own.
            glBindTexture(GL_TEXTURE_2D, g.whiteTexture);
            glBindSampler(0, g.nearestSampler);
        }
        bool filled = c.fill != FillMethod::None && fillAmount < 1.0f;
        int family = hudShapeFamily(c);
        HudProgram& h = g.hud[family * 2 + (filled ? 1 : 0)];
        if (!h.id && !h.failed) {
            // Variants are made when first needed, so a HUD pays only for the shapes it uses.
            std::string defines = hudShapeDefines(family);
            if (filled) defines += "#define FILLED 1\n";
            std::string error;
            h.id = buildProgram(shaders::kHudVertex, shaders::kHudFragment, defines, error);
            h.failed = !h.id;
            if (h.failed) logError("Renderer: HUD shader " + defines + error);
            else h.locate();
        }
        if (h.failed) continue;
        if (&h != bound) {
            bound = &h;
            glUseProgram(h.id);
            glUniform2f(h.screen, static_cast<float>(width), static_cast<float>(height));
            glUniform1i(h.texture, 0);
        }
        float radians = glm::radians(c.rotationDeg);
        glUniform4f(h.rect, c.topLeft.x, c.topLeft.y, c.size.x, c.size.y);
        glUniform2f(h.pivot, c.pivot.x, c.pivot.y);
        glUniform2f(h.rotation, std::cos(radians), std::sin(radians));
        glUniform2f(h.size, c.size.x, c.size.y);
        glUniform1f(h.corner, c.shape == UiShape::RoundedRectangle ? c.cornerRadius : 0.0f);
        float inner = c.shape == UiShape::Ring ? 1.0f - std::clamp(c.ringThickness, 0.0f, 1.0f) : -1.0f;
        glUniform1f(h.inner, inner);
        // The hull's inner edge must stay inside the hole: its edges' midpoints sit at cos(pi / n).
        float edge = std::cos(glm::pi<float>() / kHullSegments);
        glUniform1f(h.hullInner, std::max(inner, 0.0f) * edge * edge);
        glUniform1i(h.fill, static_cast<int>(c.fill));
        glUniform1f(h.fillAmount, fillAmount);
        glUniform1i(h.fillReversed, c.fillReversed ? 1 : 0);
        glUniform4fv(h.color, 1, glm::value_ptr(c.color));
        if (family == kEllipseFamily)
            glDrawArrays(GL_TRIANGLES, kHullFirst, kHullCount);
        else
            glDrawArrays(GL_TRIANGLES, 0, 6);
        ++stats_.drawCalls;
        ++stats_.hudCommands;
    }

    glBindSampler(0, 0);
    for (auto it = g.textures.begin(); it != g.textures.end();) {
        if (frameCounter_ - it->second.lastUsed > kTextureIdleFrames) {
            glDeleteTextures(1, &it->second.id);
            it = g.textures.erase(it);
        } else {
            ++it;
        }
    }
    glDisable(GL_BLEND);
}

}  // namespace rm
