/*
 * Turns anchors, pivots and offsets into window pixels. rectOf collects an object's ancestors
 * below its outermost canvas and walks them from the top down, each rect serving as the parent of
 * the next. At each step layoutIn narrows the parent to the safe area if asked, and rectIn does
 * the arithmetic. Nothing is cached, so a result reflects the fields as they are at the call.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/safe_area.h"

namespace rm {

void RectTransform::setRect(glm::vec2 anchor, glm::vec2 pivotPoint, glm::vec2 position,
                            glm::vec2 size) {
    anchorMin = anchorMax = anchor;
    pivot = pivotPoint;
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::setStretch(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {0, 0};
    // The anchors already span the parent, so a negative delta shrinks the rect: an inset of 10
    // gives -20, which the centred pivot splits into 10 per side.
    sizeDelta = glm::vec2(-2.0f * inset);
}

Rect RectTransform::rectIn(const Rect& parent, float scale) const {
    glm::vec2 anchorLo = parent.min + anchorMin * parent.size;
    glm::vec2 anchorHi = parent.min + anchorMax * parent.size;
    // A delta more negative than the anchor rect is wide would give a negative size; it stops at
    // an empty rect instead.
    glm::vec2 size = glm::max(anchorHi - anchorLo + sizeDelta * scale, glm::vec2(0));
    // On x, with a parent 0..1000, anchors and pivot at 1, position -20, size 100 and scale 2, the
    // pivot lands at 1000 - 40 = 960 and the 200 pixel wide rect starts at 760.
    glm::vec2 pivotAt = anchorLo + (anchorHi - anchorLo) * pivot + anchoredPosition * scale;
    return Rect{pivotAt - size * pivot, size};
}

Rect RectTransform::layoutIn(const Rect& parent, float scale, const Screen& screen) const {
    if (!insideSafeArea) return rectIn(parent, scale);
    const Rect safe = safeArea(screen);
    const glm::vec2 lo = glm::max(parent.min, safe.min);
    // The outer max keeps the size at zero or more when the parent lies wholly outside the safe
    // area.
    const glm::vec2 hi = glm::max(glm::min(parent.max(), safe.max()), lo);
    return rectIn(Rect{lo, hi - lo}, scale);
}

Rect RectTransform::pixelRect(const Screen& screen) const { return rectOf(gameObject(), screen); }

namespace {
// The object and its ancestors up to (not including) the outermost canvas, and that canvas.
const Canvas* chainToCanvas(const GameObject& object, std::vector<const GameObject*>& chain) {
    std::vector<const GameObject*> all;
    for (const Transform* t = &object.transform(); t; t = t->parent()) all.push_back(&t->gameObject());
    const Canvas* canvas = nullptr;
    size_t end = all.size();
    // The search runs from the root end, so a canvas nested in another one is passed over as an
    // ordinary ancestor.
    for (size_t i = all.size(); i-- > 0;)
        if (const Canvas* c = all[i]->getComponent<Canvas>()) {
            canvas = c;
            end = i;
            break;
        }
    // With no canvas found, end still equals all.size() and the whole ancestry is kept.
    chain.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(end));
    return canvas;
}
}  // namespace

Rect RectTransform::rectOf(const GameObject& object, const Screen& screen) {
    std::vector<const GameObject*> chain;
    const Canvas* canvas = chainToCanvas(object, chain);
    float scale = canvas ? canvas->scaleFor(screen) : static_cast<float>(screen.height) / 1080.0f;
    Rect rect{{0, 0}, {static_cast<float>(screen.width), static_cast<float>(screen.height)}};
    // The chain starts at the object itself, so it is walked in reverse to have each parent's rect
    // ready before its child's.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (const RectTransform* r = (*it)->getComponent<RectTransform>()) rect = r->layoutIn(rect, scale, screen);
    return rect;
}

float RectTransform::scaleOf(const GameObject& object, const Screen& screen) {
    std::vector<const GameObject*> chain;
    const Canvas* canvas = chainToCanvas(object, chain);
    return canvas ? canvas->scaleFor(screen) : static_cast<float>(screen.height) / 1080.0f;
}

}  // namespace rm
