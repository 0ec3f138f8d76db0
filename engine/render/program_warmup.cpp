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
    // Plain variants first: fills (bars, timers) are the rarer shapes.
    for (bool filled : {false, true})
        for (int family = 0; family < kHudShapeFamilies; ++family) {
            const HudProgram& h = g.hud[family * 2 + (filled ? 1 : 0)];
            if (h.id || h.failed) continue;
            if (budget <= 0) return true;
            hudProgram(family, filled);
            --budget;
        }
    return false;
}

}  // namespace rm
