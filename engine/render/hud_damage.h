#pragma once
// Where a HUD change can touch pixels: over one same 3D picture, two HUD lists differ only inside
// the footprints of the commands one has and the other lacks, as long as the commands they share
// come in the same order. Internal to engine/render.
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/ui/ui_draw_list.h"

namespace rm {

/// A HUD command as the comparison sees it: what it draws, and the pixels it may touch.
struct HudFootprint {
    uint64_t signature = 0;  ///< hudCommandSignature of the command
    glm::ivec4 box{0};       ///< min x, min y, max x, max y (exclusive), window pixels, origin top-left
};

/// Pixels soft shape edges may reach beyond a command's rectangle.
inline constexpr float kHudSoftEdge = 2;

/// The box around a command's rectangle turned about its pivot, grown by kHudSoftEdge; values
/// that are not finite give a box larger than any screen.
glm::ivec4 hudCommandBox(const UiDrawCommand& command);
/// The footprints of `list` (none for null), in drawing order.
void hudFootprints(const UiDrawList* list, std::vector<HudFootprint>& out);
/// The rectangle (x, y, width, height; GL's origin bottom-left, inside width × height) holding
/// every pixel that a frame drawing `after` shows differently from one drawing `before`; empty
/// (zero size) when none does. nullopt when only a whole redraw is safe: the commands both lists
/// hold do not come in the same order.
std::optional<glm::ivec4> hudDamage(const std::vector<HudFootprint>& before, const std::vector<HudFootprint>& after,
                                    int width, int height);

}  // namespace rm
