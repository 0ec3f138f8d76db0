// The HUD pass: the UI's draw list over the frame, one shader variant per shape family, as few
// draws as the list's overlaps allow (engine/render/hud_batch.h). Small bitmaps share the atlas
// texture with the white block plain shapes read, so texts and panels draw together.
#include <algorithm>
#include <cmath>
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

// Whether the command's bitmap is drawn texel for texel (text, mostly): sampled exactly, it is
// crisper and far cheaper.
bool oneToOne(const UiDrawCommand& c, const UiBitmap& bmp) {
    return std::abs(c.size.x - bmp.width) < 0.5f && std::abs(c.size.y - bmp.height) < 0.5f &&
           std::fmod(std::abs(c.rotationDeg), 360.0f) < 1e-3f;
}

// Copies a bitmap with a one-texel border repeating its edge, as the atlas keeps it.
void bordered(const UiBitmap& bmp, std::vector<uint8_t>& out) {
    const int w = bmp.width + 2, h = bmp.height + 2;
    out.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const int sy = std::clamp(y - 1, 0, bmp.height - 1);
        for (int x = 0; x < w; ++x) {
            const int sx = std::clamp(x - 1, 0, bmp.width - 1);
            std::copy_n(&bmp.rgba[(static_cast<size_t>(sy) * bmp.width + sx) * 4], 4,
                        &out[(static_cast<size_t>(y) * w + x) * 4]);
        }
    }
}

// Outcome of placing a bitmap.
enum class Placed { Yes, AtlasFull };

// Puts the bitmap where the item can read it (the atlas, else a texture of its own), uploading
// new texels, and sets the item's texture and coordinates. AtlasFull when the atlas had no room
// but holds bitmaps this frame does not show: the caller resets it and places the frame's
// bitmaps again.
Placed placeBitmap(Renderer::Gpu& g, RenderStats& stats, int64_t frame, uint64_t key, const UiBitmap& bmp,
                   HudItem& item, std::vector<uint8_t>& scratch) {
    if (HudAtlas::accepts(bmp.width, bmp.height)) {
        HudAtlas::Slot* slot = g.atlas.place(key, bmp.width, bmp.height, frame);
        if (!slot && g.atlas.holdsUnused(frame)) return Placed::AtlasFull;
        if (slot) {
            if (!slot->filled || slot->version != bmp.version) {
                bordered(bmp, scratch);
                glBindTexture(GL_TEXTURE_2D, g.atlasTexture);
                glTexSubImage2D(GL_TEXTURE_2D, 0, slot->origin.x - 1, slot->origin.y - 1, bmp.width + 2,
                                bmp.height + 2, GL_RGBA, GL_UNSIGNED_BYTE, scratch.data());
                slot->filled = true;
                slot->version = bmp.version;
                ++stats.textureUploads;
            }
            item.state.texture = g.atlasTexture;
            item.texMin = glm::vec2(slot->origin) / float(HudAtlas::kSize);
            item.texMax = glm::vec2(slot->origin + slot->size) / float(HudAtlas::kSize);
            return Placed::Yes;
        }
    }
    Renderer::Gpu::Texture& tex = g.textures[key];
    if (!tex.id) {
        glGenTextures(1, &tex.id);
        tex.version = bmp.version + 1;  // forces the first upload
    }
    glBindTexture(GL_TEXTURE_2D, tex.id);
    if (tex.version != bmp.version || tex.width != bmp.width || tex.height != bmp.height) {
        if (tex.width == bmp.width && tex.height == bmp.height)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, bmp.width, bmp.height, GL_RGBA, GL_UNSIGNED_BYTE, bmp.rgba.data());
        else
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, bmp.width, bmp.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         bmp.rgba.data());
        tex.version = bmp.version;
        tex.width = bmp.width;
        tex.height = bmp.height;
        ++stats.textureUploads;
    }
    tex.lastUsed = frame;
    item.state.texture = tex.id;
    item.texMin = glm::vec2(0);
    item.texMax = glm::vec2(1);
    return Placed::Yes;
}

}  // namespace

HudProgram& Renderer::hudProgram(int family, bool filled) {
    HudProgram& h = gpu_->hud[family * 2 + (filled ? 1 : 0)];
    if (!h.id && !h.failed) {
        std::string defines = hudShapeDefines(family);
        if (filled) defines += "#define FILLED 1\n";
        std::string error;
        h.id = buildProgram(shaders::kHudVertex, shaders::kHudFragment, defines, error);
        h.failed = !h.id;
        if (h.failed) logError("Renderer: HUD shader " + defines + error);
        else h.locate();
    }
    return h;
}

void Renderer::drawHudList(const UiDrawList& hud, int width, int height) {
    Gpu& g = *gpu_;
    glActiveTexture(GL_TEXTURE0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);

    // What each visible command binds; every upload happens here, before the first HUD draw.
    std::vector<HudItem>& items = g.hudItems;
    std::vector<uint8_t> scratch;
    items.clear();
    const glm::vec2 white = glm::vec2(0.5f * HudAtlas::kWhiteSize) / float(HudAtlas::kSize);
    for (size_t i = 0; i < hud.commands.size(); ++i) {
        const UiDrawCommand& c = hud.commands[i];
        // Nearly clear widgets (touch areas tinted only to mark them) change no pixel that a
        // player could tell, and large ones cost as much as any other.
        if (c.size.x <= 0 || c.size.y <= 0 || c.color.a <= kInvisibleAlpha) continue;
        if (c.fill != FillMethod::None && c.fillAmount <= 0) continue;
        if (c.shape == UiShape::Icon && (c.iconId < 1 || c.iconId > kHudIcons)) {
            if (g.warnedIcons.insert(c.iconId).second)
                logWarning("Renderer: unknown HUD icon id " + std::to_string(c.iconId) + " is not drawn");
            continue;
        }
        HudItem item;
        item.command = &c;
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
            if (placeBitmap(g, stats_, frameCounter_, key, *bmp, item, scratch) == Placed::AtlasFull) {
                // Full of bitmaps no longer shown: start the atlas afresh with this frame's.
                g.atlas.reset();
                items.clear();
                i = static_cast<size_t>(-1);
                continue;
            }
            item.state.sampler = oneToOne(c, *bmp) ? HudDrawState::kNearestSampler : HudDrawState::kLinearSampler;
        } else {
            item.state.texture = g.atlasTexture;
            item.state.sampler = HudDrawState::kAnySampler;
            item.texMin = item.texMax = white;
        }
        const bool filled = c.fill != FillMethod::None && c.fillAmount < 1.0f;
        const int family = hudShapeFamily(c);
        if (hudProgram(family, filled).failed) continue;
        item.state.program = family * 2 + (filled ? 1 : 0);
        items.push_back(item);
    }

    g.hudBatcher.build(items);
    const std::vector<HudVertex>& vertices = g.hudBatcher.vertices();
    const std::vector<uint32_t>& indices = g.hudBatcher.indices();
    if (!indices.empty()) {
        glViewport(0, 0, width, height);
        applyClip();
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        glBindVertexArray(g.hudVao);
        // Fresh storage each frame: the driver need not wait for last frame's draws.
        glBindBuffer(GL_ARRAY_BUFFER, g.hudVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(HudVertex)), vertices.data(),
                     GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STREAM_DRAW);
        const HudProgram* bound = nullptr;
        for (const HudDraw& d : g.hudBatcher.draws()) {
            const HudProgram& h = g.hud[d.state.program];
            if (&h != bound) {
                bound = &h;
                glUseProgram(h.id);
                glUniform2f(h.screen, static_cast<float>(width), static_cast<float>(height));
                glUniform1i(h.texture, 0);
            }
            glBindTexture(GL_TEXTURE_2D, d.state.texture);
            glBindSampler(0, d.state.sampler == HudDrawState::kLinearSampler ? g.linearSampler : g.nearestSampler);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<uintptr_t>(d.firstIndex) * sizeof(uint32_t)));
            ++stats_.drawCalls;
            ++stats_.hudDraws;
        }
        stats_.hudCommands += static_cast<int>(items.size());
        glBindSampler(0, 0);
        glDisable(GL_BLEND);
    }

    for (auto it = g.textures.begin(); it != g.textures.end();) {
        if (frameCounter_ - it->second.lastUsed > kTextureIdleFrames) {
            glDeleteTextures(1, &it->second.id);
            it = g.textures.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace rm
