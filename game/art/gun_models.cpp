/*
 * Builds the gun and security camera meshes by merging coloured boxes and cylinders. Each mesh is
 * made on first request, kept in a function static and handed out shared, so changing one changes
 * it for every holder.
 */
#include "game/art/gun_models.h"

#include <array>

#include "engine/render/mesh.h"
#include "engine/render/primitives.h"
#include "game/art/model_parts.h"

namespace rm {

namespace {

using art::at;
using art::rgb;

struct GunLook {
    float barrelLength;
    float barrelRadius;
    // One or two: a third barrel would land on the second one's place.
    int barrels;
    glm::vec4 paint;
};

// Light gun, long rifle, twin cannon, stubby mortar.
const std::array<GunLook, 4> kGuns{{{1.0f, 0.07f, 1, rgb(0.35f, 0.37f, 0.40f)},
                                    {1.6f, 0.05f, 1, rgb(0.20f, 0.32f, 0.22f)},
                                    {1.1f, 0.08f, 2, rgb(0.55f, 0.20f, 0.16f)},
                                    {0.6f, 0.16f, 1, rgb(0.30f, 0.30f, 0.55f)}}};

}  // namespace

std::shared_ptr<Mesh> gunModel(int index) {
    static std::array<std::shared_ptr<Mesh>, 4> meshes;
    const GunLook& look = kGuns.at(static_cast<size_t>(index));
    // An index outside 0 to 3, negatives included, has already thrown at the table lookup above.
    auto& mesh = meshes.at(static_cast<size_t>(index));
    if (mesh) return mesh;
    std::vector<MeshPart> parts = {{makeBox({0.45f, 0.3f, 0.6f}), at({0, 0, 0}), look.paint}};
    const float spread = look.barrels > 1 ? 0.12f : 0.0f;
    for (int b = 0; b < look.barrels; ++b) {
        const float x = look.barrels > 1 ? (b == 0 ? -spread : spread) : 0.0f;
        // Offsetting by half the length keeps the barrel's rear on the box's front face at z =
        // 0.3: length 1.0 is centred at 0.8 and ends at 1.3.
        parts.push_back({makeCylinder(look.barrelRadius, look.barrelLength, 12),
                         at({x, 0.03f, 0.3f + look.barrelLength * 0.5f}, {90, 0, 0}), rgb(0.12f, 0.12f, 0.13f)});
    }
    mesh = mergeMeshes(parts);
    return mesh;
}

std::shared_ptr<Mesh> securityCamModel() {
    // The parts overlap slightly to leave no gaps: the post ends at y = 0.3, inside the housing
    // that starts at 0.26.
    static auto mesh = mergeMeshes({
        {makeCylinder(0.05f, 0.3f, 8), at({0, 0.15f, 0}), rgb(0.3f, 0.3f, 0.32f)},
        {makeBox({0.22f, 0.2f, 0.45f}), at({0, 0.36f, 0.05f}), rgb(0.85f, 0.85f, 0.82f)},
        {makeCylinder(0.07f, 0.06f, 12), at({0, 0.36f, 0.3f}, {90, 0, 0}), rgb(0.05f, 0.05f, 0.08f)},
    });
    return mesh;
}

}  // namespace rm
