/*
 * Narrows wide windows at both sides: 2400x1080 has an aspect of about 2.22, so its safe rect runs
 * from x = 90 to 2310.
 */
#include "engine/ui/safe_area.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace rm {

Rect safeArea(const Screen& screen) {
    const float w = static_cast<float>(screen.width);
    const float h = static_cast<float>(screen.height);
    if (h <= 0 || w / h <= kSafeAreaMinAspect) return Rect{{0, 0}, {w, h}};
    const float inset = std::min(kSafeSideInset * h / 1080.0f, w * 0.25f);
    return Rect{{inset, 0}, {w - 2 * inset, h}};
}

}  // namespace rm
