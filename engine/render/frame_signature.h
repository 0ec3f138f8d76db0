#pragma once
// A fingerprint of everything a frame would show, so a window whose picture has not changed can
// skip drawing and presenting it. Internal to engine/render.
#include <cstdint>

#include "engine/render/renderer_parts.h"

namespace rm {

/// Hash of the gathered scene (cameras, meshes and their looks, light, fog, shadows), the HUD
/// list (null: none) and the target size. Equal pictures give equal values; a change to anything
/// drawn changes it (up to hash collisions).
uint64_t frameSignature(const Renderer::Scene& scene, const UiDrawList* hud, int width, int height);

}  // namespace rm
