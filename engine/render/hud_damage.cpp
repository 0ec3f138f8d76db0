/*
 * Works out which part of the screen differs between two HUD lists. Each command is reduced to a
 * signature and a pixel box; signatures are then matched between the lists, counting repeats.
 * Boxes of unmatched commands from either list are merged into one rectangle, while the matched
 * ones must appear in the same order on both sides.
 */
#include "engine/render/hud_damage.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/render/frame_signature.h"

namespace rm {

namespace {

constexpr float kFarOff = 1e7f;  // beyond any screen, well inside int

// Rounds outwards, so a box never loses a partly covered pixel: 3.2 becomes 4 going up and 3 going
// down. The clamp precedes the cast because converting a float that int cannot hold is undefined.
int toPixel(float v, bool up) {
    if (!std::isfinite(v)) return up ? static_cast<int>(kFarOff) : -static_cast<int>(kFarOff);
    v = std::clamp(up ? std::ceil(v) : std::floor(v), -kFarOff, kFarOff);
    return static_cast<int>(v);
}

// Takes, of each signature, as many occurrences as `common` allows, in order; the signatures taken
// go to `shared`, the boxes of the rest grow `damage`.
void split(const std::vector<HudFootprint>& list, std::unordered_map<uint64_t, int> common,
           std::vector<uint64_t>& shared, glm::ivec4& damage) {
    // `common` is a copy, so both lists spend the same allowance. With A allowed once, the list A
    // A B shares its first A and adds the second one's box to the damage.
    for (const HudFootprint& f : list) {
        auto it = common.find(f.signature);
        if (it != common.end() && it->second > 0) {
            --it->second;
            shared.push_back(f.signature);
            continue;
        }
        damage = glm::ivec4(glm::min(glm::ivec2(damage), glm::ivec2(f.box)),
                            glm::max(glm::ivec2(damage.z, damage.w), glm::ivec2(f.box.z, f.box.w)));
    }
}

}  // namespace

glm::ivec4 hudCommandBox(const UiDrawCommand& c) {
    const float radians = glm::radians(c.rotationDeg);
    const float cs = std::cos(radians), sn = std::sin(radians);
    const glm::vec2 origin = c.topLeft + c.pivot * c.size;
    glm::vec2 lo(kFarOff), hi(-kFarOff);
    for (glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(0, 1), glm::vec2(1, 1)}) {
        // As the HUD vertex shader turns its corners.
        glm::vec2 local = (corner - c.pivot) * c.size;
        // Must stay the same rotation as the one that places the vertices, or the box would miss
        // pixels the command draws.
        glm::vec2 p = origin + glm::vec2(local.x * cs + local.y * sn, -local.x * sn + local.y * cs);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    if (!std::isfinite(lo.x + lo.y + hi.x + hi.y)) return glm::ivec4(glm::vec4(-kFarOff, -kFarOff, kFarOff, kFarOff));
    // The margin is added before rounding: a span of 10.5 to 110.5 becomes 8 to 113.
    return {toPixel(lo.x - kHudSoftEdge, false), toPixel(lo.y - kHudSoftEdge, false),
            toPixel(hi.x + kHudSoftEdge, true), toPixel(hi.y + kHudSoftEdge, true)};
}

void hudFootprints(const UiDrawList* list, std::vector<HudFootprint>& out) {
    out.clear();
    if (!list) return;
    for (const UiDrawCommand& c : list->commands) out.push_back({hudCommandSignature(c), hudCommandBox(c)});
}

std::optional<glm::ivec4> hudDamage(const std::vector<HudFootprint>& before, const std::vector<HudFootprint>& after,
                                    int width, int height) {
    // `common` ends up with the smaller of the two counts per signature: three before and two
    // after give 2.
    std::unordered_map<uint64_t, int> unmatched, common;
    for (const HudFootprint& f : before) ++unmatched[f.signature];
    for (const HudFootprint& f : after) {
        auto it = unmatched.find(f.signature);
        if (it != unmatched.end() && it->second > 0) {
            --it->second;
            ++common[f.signature];
        }
    }
    std::vector<uint64_t> sharedBefore, sharedAfter;
    glm::ivec4 damage(glm::vec4(kFarOff, kFarOff, -kFarOff, -kFarOff));  // empty until grown
    split(before, common, sharedBefore, damage);
    split(after, common, sharedAfter, damage);
    // Shared commands add no box, so a swap such as A B to B A could change pixels where they
    // overlap without appearing in `damage`.
    if (sharedBefore != sharedAfter) return std::nullopt;
    int x0 = std::clamp(damage.x, 0, width), x1 = std::clamp(damage.z, 0, width);
    int y0 = std::clamp(damage.y, 0, height), y1 = std::clamp(damage.w, 0, height);
    // Catches damage wholly off screen as well as none at all, where the inverted start box clamps
    // to x0 = width and x1 = 0.
    if (x1 <= x0 || y1 <= y0) return glm::ivec4(0);
    // Flips to a bottom-left origin: rows 20 to 60 of a 1000-pixel window give y 940 and height
    // 40.
    return glm::ivec4(x0, height - y1, x1 - x0, y1 - y0);
}

}  // namespace rm
