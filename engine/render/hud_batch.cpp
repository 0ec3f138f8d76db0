/*
 * Turns the HUD's item list into vertices, indices and a short list of draws. Each item is first
 * expanded into triangles in scratch buffers and measured by the box of its vertices. It then
 * joins the earliest draw with a matching state that does not put it beneath something it
 * overlaps, or opens a new draw at the end. Only when every item has a group are the shapes
 * copied, group by group, into the final buffers, so that each draw reads one unbroken run of
 * indices.
 */
#include "engine/render/hud_batch.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace rm {

namespace {

// Boxes are (min x, min y, max x, max y). The comparisons are strict, so boxes that merely share
// an edge, such as 0..100 and 100..200, do not count as overlapping.
bool overlaps(const glm::vec4& a, const glm::vec4& b) {
    return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w;
}

// Not transitive: kAnySampler matches both nearest and linear, which do not match each other.
// build() therefore narrows a group's sampler once a member needs a particular one.
bool compatible(const HudDrawState& a, const HudDrawState& b) {
    return a.program == b.program && a.texture == b.texture &&
           (a.sampler == b.sampler || a.sampler == HudDrawState::kAnySampler ||
            b.sampler == HudDrawState::kAnySampler);
}

// The per-command values every vertex of a command carries.
HudVertex commandVertex(const UiDrawCommand& c) {
    HudVertex v{};
    v.size = c.size;
    // The hole's radius as a fraction of the outer one: thickness 0.25 gives 0.75, thickness 1
    // gives 0. Other shapes carry -1.
    float inner = c.shape == UiShape::Ring ? 1.0f - std::clamp(c.ringThickness, 0.0f, 1.0f) : -1.0f;
    // Method and direction share one float: method 2 reversed becomes 6. This stays unambiguous
    // only while the enum's values are below 4.
    float fillMethod = static_cast<float>(static_cast<int>(c.fill) + (c.fillReversed ? 4 : 0));
    v.shape = {c.shape == UiShape::RoundedRectangle ? c.cornerRadius : 0.0f, inner,
               std::clamp(c.fillAmount, 0.0f, 1.0f), fillMethod};
    v.color = c.color;
    return v;
}

// Emits the triangles of one item: its rect, or for circles and rings a polygon around the
// ellipse (with a hole inside a ring's hole).
void appendShape(const HudItem& item, std::vector<HudVertex>& vertices, std::vector<uint32_t>& indices) {
    const UiDrawCommand& c = *item.command;
    const HudVertex base = commandVertex(c);
    const float radians = glm::radians(c.rotationDeg);
    const float cosA = std::cos(radians), sinA = std::sin(radians);
    const uint32_t first = static_cast<uint32_t>(vertices.size());
    auto vertexAt = [&](glm::vec2 uv) {
        HudVertex v = base;
        // Offset from the pivot in pixels. For a 100x20 rect with a central pivot, the top right
        // corner is (50, -10), and a turn of 90 degrees takes it to (-10, -50).
        glm::vec2 local = (uv - c.pivot) * c.size;
        // Pixels grow downwards, so this turns positive angles counter-clockwise as seen.
        glm::vec2 turned(local.x * cosA + local.y * sinA, -local.x * sinA + local.y * cosA);
        v.position = c.topLeft + c.pivot * c.size + turned;
        v.uv = uv;
        // Hull corners lie slightly outside 0..1, so their coordinates run a little past texMin
        // and texMax. Where the two are equal, every vertex reads the same point.
        v.texCoord = item.texMin + uv * (item.texMax - item.texMin);
        vertices.push_back(v);
    };
    if (c.shape != UiShape::Circle && c.shape != UiShape::Ring) {
        for (glm::vec2 uv : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)}) vertexAt(uv);
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        return;
    }
    // The polygon's edges touch the ellipse from outside: its corners sit at 1 / cos(pi / n). The
    // hole's edges stay inside the ring's hole: their midpoints sit at cos(pi / n) of its corners.
    const float edge = std::cos(glm::pi<float>() / kHullSegments);
    // Thickness 0.25 gives 0.75 * edge * edge, about 0.743, for the midpoints, and the corners
    // below land at about 0.746, both within 0.75. Circles have -1 here, which becomes 0.
    const float hole = std::max(base.shape.y, 0.0f) * edge * edge;
    auto around = [&](int i, float radius) {
        float a = glm::two_pi<float>() * i / kHullSegments;
        return glm::vec2(0.5f) + 0.5f * radius * glm::vec2(std::cos(a), std::sin(a));
    };
    for (int i = 0; i < kHullSegments; ++i) vertexAt(around(i, 1.0f / edge));
    const uint32_t n = kHullSegments;
    // Circles and rings of full thickness become a fan around one centre vertex, stored after the
    // n corners; the modulo joins the last wedge to the first.
    if (hole <= 0) {
        vertexAt(glm::vec2(0.5f));
        for (uint32_t i = 0; i < n; ++i) indices.insert(indices.end(), {first + i, first + (i + 1) % n, first + n});
        return;
    }
    for (int i = 0; i < kHullSegments; ++i) vertexAt(around(i, hole / edge));
    for (uint32_t i = 0; i < n; ++i) {
        // Outer corners occupy first..first + n - 1 and inner ones the next n, so adding n steps
        // inwards. Each pass emits one quad of the band.
        uint32_t o0 = first + i, o1 = first + (i + 1) % n, i0 = o0 + n, i1 = o1 + n;
        indices.insert(indices.end(), {o0, o1, i1, o0, i1, i0});
    }
}

}  // namespace

// Returns the first usable group, or -1 if a new one is needed. Say A is in group 0 and B, with
// another state, in group 1: a shape with A's state joins group 0 if it misses B, but gets -1 if
// it overlaps B.
int HudBatcher::groupFor(uint32_t shape, const HudDrawState& state) const {
    const glm::vec4& box = shapes_[shape].bounds;
    // The last draw holding something this shape overlaps: joining any earlier draw would put
    // this shape under it.
    int lastOverlapping = -1;
    for (int g = static_cast<int>(groups_.size()) - 1; g >= 0 && lastOverlapping < 0; --g) {
        // The group's box is a quick rejection only; it may span gaps between its shapes, so a hit
        // is confirmed shape by shape.
        if (!overlaps(groups_[g].bounds, box)) continue;
        for (uint32_t other : groups_[g].shapes)
            if (overlaps(shapes_[other].bounds, box)) {
                lastOverlapping = g;
                break;
            }
    }
    // The overlapping group itself is allowed, because a new shape is appended last and triangles
    // within a draw keep their index order.
    for (int g = std::max(lastOverlapping, 0); g < static_cast<int>(groups_.size()); ++g)
        if (compatible(groups_[g].state, state)) return g;
    return -1;
}

void HudBatcher::build(const std::vector<HudItem>& items) {
    shapeVertices_.clear();
    shapeIndices_.clear();
    shapes_.clear();
    groups_.clear();
    for (const HudItem& item : items) {
        Shape s{static_cast<uint32_t>(shapeVertices_.size()), 0, static_cast<uint32_t>(shapeIndices_.size()), 0, {}};
        appendShape(item, shapeVertices_, shapeIndices_);
        s.vertexCount = static_cast<uint32_t>(shapeVertices_.size()) - s.firstVertex;
        s.indexCount = static_cast<uint32_t>(shapeIndices_.size()) - s.firstIndex;
        glm::vec2 lo(INFINITY), hi(-INFINITY);
        for (uint32_t v = s.firstVertex; v < s.firstVertex + s.vertexCount; ++v) {
            lo = glm::min(lo, shapeVertices_[v].position);
            hi = glm::max(hi, shapeVertices_[v].position);
        }
        s.bounds = {lo, hi};
        const uint32_t index = static_cast<uint32_t>(shapes_.size());
        shapes_.push_back(s);

        // The shape must already be in shapes_, where groupFor() reads its box, but it is in no
        // group yet and so is not tested against itself.
        int g = groupFor(index, item.state);
        if (g < 0) {
            groups_.push_back({item.state, s.bounds, {}});
            g = static_cast<int>(groups_.size()) - 1;
        }
        Group& group = groups_[g];
        // A group of plain shapes takes the sampler of the first bitmap to join. After a nearest
        // one, a linear one needs a different group.
        if (group.state.sampler == HudDrawState::kAnySampler) group.state.sampler = item.state.sampler;
        group.bounds = {glm::min(glm::vec2(group.bounds), lo), glm::max(glm::vec2(group.bounds.z, group.bounds.w), hi)};
        group.shapes.push_back(index);
    }

    vertices_.clear();
    indices_.clear();
    draws_.clear();
    for (const Group& group : groups_) {
        HudDraw draw{group.state, static_cast<uint32_t>(indices_.size()), 0};
        for (uint32_t index : group.shapes) {
            const Shape& s = shapes_[index];
            // May wrap below zero when a shape moves forward; unsigned arithmetic still comes out
            // right. A shape built at vertex 8 and copied to 4 has offset -4 modulo 2^32, and its
            // index 8 becomes 4.
            const uint32_t offset = static_cast<uint32_t>(vertices_.size()) - s.firstVertex;
            vertices_.insert(vertices_.end(), shapeVertices_.begin() + s.firstVertex,
                             shapeVertices_.begin() + s.firstVertex + s.vertexCount);
            for (uint32_t i = s.firstIndex; i < s.firstIndex + s.indexCount; ++i)
                indices_.push_back(shapeIndices_[i] + offset);
        }
        draw.indexCount = static_cast<uint32_t>(indices_.size()) - draw.firstIndex;
        draws_.push_back(draw);
    }
}

}  // namespace rm
