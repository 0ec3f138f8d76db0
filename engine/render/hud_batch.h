#pragma once
// The HUD as few draws: each command becomes triangles in window pixels, and a command joins an
// earlier draw of the same program, texture and sampler unless a command it overlaps is drawn
// in between, so what ends on top of what stays as the list has it.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/ui/ui_draw_list.h"

namespace rm {

/// One HUD vertex as the HUD shader reads it.
struct HudVertex {
    glm::vec2 position;  ///< window pixels
    glm::vec2 uv;        ///< 0..1 across the command's rect, where its shape is measured
    glm::vec2 texCoord;  ///< into the bound texture
    glm::vec2 size;      ///< the rect in pixels
    glm::vec4 shape;     ///< corner radius, ring hole (below 0: none), fill amount, fill method (+4 reversed)
    glm::vec4 color;     ///< straight alpha
};

/// What a draw binds; commands share a draw only when these agree.
struct HudDrawState {
    int program = 0;       ///< the shader variant's index
    uint32_t texture = 0;  ///< GL texture name
    int sampler = 0;       ///< kAnySampler, kNearestSampler or kLinearSampler

    static constexpr int kAnySampler = 0;  ///< plain shapes read a flat white block either way
    static constexpr int kNearestSampler = 1;
    static constexpr int kLinearSampler = 2;
};

/// A command to draw, with what it binds and the texture coordinates of its rect's corners.
struct HudItem {
    const UiDrawCommand* command = nullptr;
    HudDrawState state;
    glm::vec2 texMin{0}, texMax{0};
};

/// One draw call: a state and a run of the index buffer.
struct HudDraw {
    HudDrawState state;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

/// Edges of the polygon the ellipse shapes (circles, rings) are drawn on.
inline constexpr int kHullSegments = 32;

/// Turns a frame's items into geometry and draws; keeps its buffers between frames.
class HudBatcher {
public:
    /// Replaces the last build with `items`, drawn in list order.
    void build(const std::vector<HudItem>& items);
    /// The vertices to upload.
    const std::vector<HudVertex>& vertices() const { return vertices_; }
    /// The indices to upload (into vertices()).
    const std::vector<uint32_t>& indices() const { return indices_; }
    /// The draws, in drawing order.
    const std::vector<HudDraw>& draws() const { return draws_; }

private:
    struct Shape {
        uint32_t firstVertex, vertexCount, firstIndex, indexCount;  ///< into the scratch buffers
        glm::vec4 bounds;  ///< min x, min y, max x, max y of its vertices
    };
    struct Group {
        HudDrawState state;
        glm::vec4 bounds;
        std::vector<uint32_t> shapes;
    };
    int groupFor(uint32_t shape, const HudDrawState& state) const;

    std::vector<HudVertex> shapeVertices_, vertices_;
    std::vector<uint32_t> shapeIndices_, indices_;
    std::vector<Shape> shapes_;
    std::vector<Group> groups_;
    std::vector<HudDraw> draws_;
};

}  // namespace rm
