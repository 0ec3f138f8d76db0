/*
 * Checks a finished layout in two passes and returns one text line per fault. The first pass takes
 * each item alone: bounds, touch size and, when fonts are given, the rendered size of its text.
 * The second compares pairs for touch gaps and covered labels. Rects must be in reference units,
 * since the window is taken as 1080 high and font sizes are used unscaled.
 */
#include "engine/ui/layout_rules.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/game_object.h"
#include "engine/ui/font_library.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/text_label.h"

namespace rm {

namespace {

constexpr float kSlack = 0.5f;  // rounding of rects computed in window pixels

std::string describe(const LayoutItem& item) {
    std::ostringstream out;
    out << item.name << " [" << std::lround(item.rect.min.x) << ' ' << std::lround(item.rect.min.y) << ' '
        << std::lround(item.rect.size.x) << ' ' << std::lround(item.rect.size.y) << ']';
    return out.str();
}

// How far the two rects overlap on each axis (negative: the gap between them).
glm::vec2 overlap(const Rect& a, const Rect& b) {
    return glm::min(a.max(), b.max()) - glm::max(a.min, b.min);
}

// Both axes must pass, and a gap widens the test: with gap 8 the limit is -7.5, so buttons 7 apart
// count as meeting and buttons 8 apart do not.
bool intersects(const Rect& a, const Rect& b, float gap) {
    glm::vec2 o = overlap(a, b);
    return o.x > -gap + kSlack && o.y > -gap + kSlack;
}

bool isAncestor(const GameObject& maybeAncestor, const GameObject& object) {
    // Starts at the parent, so an object is not its own ancestor.
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        if (&t->gameObject() == &maybeAncestor) return true;
    return false;
}

// Items without an object are never related, so this does not exempt their pairs.
bool related(const LayoutItem& a, const LayoutItem& b) {
    return a.object && b.object && (isAncestor(*a.object, *b.object) || isAncestor(*b.object, *a.object));
}

bool mustRead(const LayoutItem& item) { return !item.button && item.owner == nullptr; }

void textFit(const LayoutItem& item, FontLibrary& fonts, std::vector<std::string>& faults) {
    const TextLabel* label = item.object ? item.object->getComponent<TextLabel>() : nullptr;
    if (!label) return;
    const int size = static_cast<int>(std::lround(label->fontSize));
    const int wrap = label->wrap ? static_cast<int>(std::lround(item.rect.size.x)) : 0;
    UiBitmap text = fonts.render(label->text(), size, wrap, label->alignment);
    // A caption in a 200 wide rect may be 200 - 24 + 2 = 178 wide; a label without an owner may be
    // 202.
    const float padding = item.owner ? 2 * kCaptionPadding : 0;
    if (text.width > item.rect.size.x - padding + 2 || text.height > item.rect.size.y + 2)
        faults.push_back("text does not fit: " + describe(item) + " needs " + std::to_string(text.width) + "x" +
                         std::to_string(text.height));
}

}  // namespace

std::vector<std::string> layoutFaults(const std::vector<LayoutItem>& items, float canvasWidth,
                                      FontLibrary* fonts) {
    std::vector<std::string> faults;
    const Rect window{{0, 0}, {canvasWidth, 1080.0f}};
    // On a screen wider than 2:1 the notch and the rounded corners take the sides.
    const float side = canvasWidth > kSafeAreaMinAspect * 1080.0f + kSlack ? kSafeSideInset : 0.0f;
    for (const LayoutItem& item : items) {
        const Rect& r = item.rect;
        // On a 2400 wide canvas items must stay within 90..2310, give or take kSlack. At 2160 or
        // less `side` is 0 and the second test adds nothing.
        if (r.min.x < -kSlack || r.min.y < -kSlack || r.max().x > window.max().x + kSlack ||
            r.max().y > window.max().y + kSlack)
            faults.push_back("outside the window: " + describe(item));
        else if (r.min.x < side - kSlack || r.max().x > canvasWidth - side + kSlack)
            faults.push_back("outside the safe area: " + describe(item));
        // Bounds come before this skip, so they also bind items beneath a modal panel.
        if (item.belowModal) continue;
        if (item.button && std::min(r.size.x, r.size.y) < kMinTouchTarget - kSlack)
            faults.push_back("touch target too small: " + describe(item));
        if (fonts && !item.button) textFit(item, *fonts, faults);
    }
    for (size_t i = 0; i < items.size(); ++i) {
        const LayoutItem& a = items[i];
        if (a.belowModal) continue;
        for (size_t j = i + 1; j < items.size(); ++j) {
            const LayoutItem& b = items[j];
            if (b.belowModal || related(a, b)) continue;
            // A pair gets at most one fault; two buttons can match only this branch, since
            // mustRead is false for buttons.
            if (a.button && b.button && intersects(a.rect, b.rect, kMinTouchGap))
                faults.push_back("touch targets too close: " + describe(a) + " and " + describe(b));
            else if ((a.button || b.button) && (mustRead(a) || mustRead(b)) && intersects(a.rect, b.rect, 0))
                faults.push_back("touch target covers a label: " + describe(a) + " and " + describe(b));
            else if (mustRead(a) && mustRead(b) && intersects(a.rect, b.rect, 0))
                faults.push_back("labels overlap: " + describe(a) + " and " + describe(b));
        }
    }
    return faults;
}

}  // namespace rm
