#pragma once
// Fingerprints of what a frame would show, so a window whose picture has not changed can skip
// drawing and presenting it, and one whose 3D part stands still can redraw only where the HUD
// changed. Internal to engine/render.
#include <cstdint>
#include <vector>

#include "engine/render/hud_damage.h"
#include "engine/render/renderer_parts.h"

namespace rm {

/// Hash of the gathered scene (cameras, meshes and their looks, light, fog, shadows) and the
/// target size. Equal pictures give equal values; a change to anything drawn changes it (up to
/// hash collisions).
uint64_t sceneSignature(const Renderer::Scene& scene, int width, int height);
/// Hash of everything about one HUD command that decides its pixels.
uint64_t hudCommandSignature(const UiDrawCommand& command);
/// Hash of a HUD list from its commands' footprints (their signatures, in drawing order).
uint64_t hudSignature(const std::vector<HudFootprint>& commands);

}  // namespace rm
