/*
 * Works out where scaled and mirrored controls go and searches for the largest scale that fits.
 * fittingScale raises the scale from 1 in small steps and asks fits about each one; fits passes
 * the places through transformControl at scale 1 and at the tried scale and compares the resulting
 * boxes. Nothing is kept between calls, so callers must hand in the original layout each time: a
 * place already transformed would be scaled and mirrored again.
 */
#include "game/settings/control_layout.h"

#include <cmath>

namespace rm {

namespace {

constexpr float kReferenceHeight = 1080.0f;
constexpr float kScaleStep = 0.01f;

struct Box {
    glm::vec2 min, max;
};

// Y grows downward. On a 1920 wide canvas, anchor and pivot (1, 1), position (-20, -20) and size
// 100 give a box from (1800, 960) to (1900, 1060).
Box boxOf(const ControlPlace& p, float canvasWidth) {
    glm::vec2 anchorPoint = p.anchor * glm::vec2(canvasWidth, kReferenceHeight);
    glm::vec2 min = anchorPoint + p.position - p.pivot * p.size;
    return {min, min + p.size};
}

float overlapArea(const Box& a, const Box& b) {
    glm::vec2 lo = glm::max(a.min, b.min), hi = glm::min(a.max, b.max);
    return hi.x > lo.x && hi.y > lo.y ? (hi.x - lo.x) * (hi.y - lo.y) : 0.0f;
}

// Forms 0 and kFixed are both below 1, so a fixed item counts as shown beside the controls of
// either form.
bool showTogether(const ControlPlace& a, const ControlPlace& b) {
    if (a.form == ControlPlace::kFixed && b.form == ControlPlace::kFixed) return false;  // neither moves
    return a.form <= 0 || b.form <= 0 || a.form == b.form;
}

bool fits(const std::vector<ControlPlace>& places, float scale, bool leftHanded, float canvasWidth) {
    std::vector<Box> before, after;
    for (const ControlPlace& p : places) {
        before.push_back(boxOf(transformControl(p, 1.0f, leftHanded), canvasWidth));
        after.push_back(boxOf(transformControl(p, scale, leftHanded), canvasWidth));
        const Box& b = after.back();
        // The half unit of slack absorbs float rounding for controls that sit exactly on an edge.
        if (p.form != ControlPlace::kFixed && (b.min.x < -0.5f || b.min.y < -0.5f || b.max.x > canvasWidth + 0.5f ||
                                               b.max.y > kReferenceHeight + 0.5f))
            return false;
    }
    for (size_t i = 0; i < places.size(); ++i)
        for (size_t j = i + 1; j < places.size(); ++j)
            // Items laid over each other on purpose (two switchers' buttons in one place) are left be.
            if (showTogether(places[i], places[j]) && overlapArea(before[i], before[j]) <= 0.0f &&
                overlapArea(after[i], after[j]) > 0.0f)
                return false;
    return true;
}

}  // namespace

// With anchor and pivot (1, 1), position (-20, -20), size 100 and scale 1.2, the centre offset
// goes from -70 to -84 and the position becomes -24: the gap to the edge grows with the button.
ControlPlace transformControl(const ControlPlace& place, float scale, bool leftHanded) {
    if (place.form == ControlPlace::kFixed) return place;
    ControlPlace out = place;
    out.size = place.size * scale;
    float centreY = place.anchor.y * kReferenceHeight + place.position.y + (0.5f - place.pivot.y) * place.size.y;
    bool playControl = centreY > kReferenceHeight / 3;
    // Offsets of the centre from the scaling origin: above the anchor, on the bottom edge for
    // play controls and at the anchor for the top row.
    float originY = playControl ? kReferenceHeight : place.anchor.y * kReferenceHeight;
    glm::vec2 centre{place.position.x + (0.5f - place.pivot.x) * place.size.x, centreY - originY};
    glm::vec2 scaled = centre * scale;
    out.position = {scaled.x - (0.5f - place.pivot.x) * out.size.x,
                    originY + scaled.y - place.anchor.y * kReferenceHeight - (0.5f - place.pivot.y) * out.size.y};
    if (leftHanded && playControl) {
        // Anchor, pivot and offset must flip together to reflect the box about the middle; the y
        // values stay.
        out.anchor.x = 1 - place.anchor.x;
        out.pivot.x = 1 - place.pivot.x;
        out.position.x = -out.position.x;
    }
    return out;
}

float fittingScale(const std::vector<ControlPlace>& places, float wanted, bool leftHanded, float canvasWidth) {
    if (wanted <= 1.0f) return wanted;
    float best = 1.0f;
    // The small tolerance lets the summed float steps still reach the wanted scale. The search
    // ends at the first scale that fails.
    for (float s = 1.0f + kScaleStep; s <= wanted + 1e-4f; s += kScaleStep) {
        if (!fits(places, s, leftHanded, canvasWidth)) break;
        best = s;
    }
    return std::fabs(wanted - best) < kScaleStep ? wanted : best;
}

}  // namespace rm
