/*
 * Turns tracked objects' world positions into draw commands inside the rect that the draw context
 * supplies. appendDrawCommands walks the markers in insertion order, asks mapPoint for a pixel
 * position, then keeps it, pulls it to the border or drops it. Centre and tracked objects are
 * looked up through their refs on each call, so one that is gone just stops being drawn.
 */
#include "engine/kit/minimap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace rm {

MinimapMarker::MinimapMarker(GameObject* tracked, glm::vec4 markerColor) : color(markerColor) {
    tracked_ = tracked;
}

MinimapMarker& Minimap::addMarker(GameObject* tracked, glm::vec4 color) {
    markers_.push_back(std::make_unique<MinimapMarker>(tracked, color));
    return *markers_.back();
}

glm::vec2 Minimap::mapPoint(glm::vec3 world, const Rect& rect) const {
    GameObject* center = center_.tryGet();
    if (!center) return rect.center();
    glm::vec3 offset = world - center->transform().position();
    glm::vec2 right{1, 0};
    glm::vec2 ahead{0, 1};
    if (rotateWithTarget) {
        glm::vec3 f = center->transform().forward();
        glm::vec2 flat{f.x, f.z};
        // A heading straight up or down has no direction on the ground and normalizing it would
        // divide by about zero, so the unrotated axes stay.
        if (glm::length(flat) > 1e-5f) {
            ahead = glm::normalize(flat);
            right = {ahead.y, -ahead.x};  // +Z ahead has +X on its right
        }
    }
    glm::vec2 ground{offset.x, offset.z};
    float half = std::min(rect.size.x, rect.size.y) * 0.5f;
    // In a 200 x 100 rect with range 50, half is 50 and the scale is 1, so a point 30 units ahead
    // lands 30 pixels above the centre. A range of 0 or less puts every point at the centre.
    float pixelsPerUnit = range > 0 ? half / range : 0.0f;
    // Ahead is up on the map, and screen y runs down.
    return rect.center() + glm::vec2(glm::dot(ground, right), -glm::dot(ground, ahead)) * pixelsPerUnit;
}

void Minimap::appendDrawCommands(UiDrawContext& context) {
    if (!center_.tryGet()) return;
    const Rect& rect = context.rect;
    for (const auto& marker : markers_) {
        GameObject* tracked = marker->tracked();
        if (!marker->active() || !tracked || !tracked->activeInHierarchy()) continue;
        float size = marker->size * context.scale;
        glm::vec2 p = mapPoint(tracked->transform().position(), rect);
        // The bounds shrink by half a marker on each side, so the whole shape stays in the rect
        // and not just its middle.
        glm::vec2 lo = rect.min + size * 0.5f;
        glm::vec2 hi = rect.max() - size * 0.5f;
        bool inside = p.x >= lo.x && p.y >= lo.y && p.x <= hi.x && p.y <= hi.y;
        if (!inside) {
            if (!clampToEdge) continue;
            // Slide it back towards the middle along its bearing until it sits on the border.
            glm::vec2 c = rect.center();
            glm::vec2 d = p - c;
            // A marker larger than the rect would give a negative extent; with 0 it ends up at the
            // centre on that axis.
            glm::vec2 halfExtent = glm::max(hi - c, glm::vec2(0));
            // The tighter axis decides and both are scaled alike, which keeps the bearing: extent
            // (40, 40) with d (80, 20) gives t = 0.5 and an offset of (40, 10).
            float t = 1;
            if (std::fabs(d.x) > halfExtent.x) t = std::min(t, halfExtent.x / std::fabs(d.x));
            if (std::fabs(d.y) > halfExtent.y) t = std::min(t, halfExtent.y / std::fabs(d.y));
            p = c + d * t;
        }
        UiDrawCommand cmd;
        cmd.topLeft = p - size * 0.5f;
        cmd.size = glm::vec2(size);
        cmd.color = marker->color;
        cmd.shape = marker->shape;
        cmd.iconId = marker->iconId;
        context.out.push_back(std::move(cmd));
    }
}

}  // namespace rm
