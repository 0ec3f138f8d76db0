/*
 * Each frame looks at the question first, then either hides the bar or advances its clock and
 * fill.
 */
#include "game/startup/splash_progress.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/image.h"

namespace rm {

void SplashProgress::update() {
    const GameObject* asking = question.tryGet();
    const bool waiting = asking && asking->activeInHierarchy();
    indicator->setActive(!waiting);
    if (waiting) return;
    loadingFor_ += engine().time().unscaledDeltaTime;
    // Capped at full, with a 0.1 s floor against division by zero: 1.5 s of 3 gives 0.5, 4 s gives
    // 1.
    bar->setFillAmount(static_cast<float>(std::min(1.0, loadingFor_ / std::max(0.1f, expectedSeconds))));
}

}  // namespace rm
