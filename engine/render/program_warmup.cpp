// Building the renderer's programs ahead of their first use, a few per frame.
#include "engine/render/gl_context.h"
#include "engine/render/renderer_parts.h"

namespace rm {

namespace {
constexpr int kScenePrograms = 5;  // lit, lit two-sided, unlit, sky, shadow: made together
}

bool Renderer::warmUpPrograms(int budget) {
    if (currentGlContext() == 0 || !ensureGpu()) return false;
    Gpu& g = *gpu_;
    if (!g.sceneProgramsTried) {
        if (budget <= 0) return true;
        ensureScenePrograms();  // reports its own failure, once
        budget -= kScenePrograms;
    }
    // Boxes (panels, texts), ellipses and triangles, plain first: fills (bars, timers) are rarer.
    // Icons stay built on first use: each screen shows one or two of the twelve, and a software
    // rasteriser holds megabytes for every program it has built.
    for (bool filled : {false, true})
        for (int family = 0; family < kHudShapeFamiliesWithoutIcons; ++family) {
            const HudProgram& h = g.hud[family * 2 + (filled ? 1 : 0)];
            if (h.id || h.failed) continue;
            if (budget <= 0) return true;
            hudProgram(family, filled);
            --budget;
        }
    return false;
}

}  // namespace rm
