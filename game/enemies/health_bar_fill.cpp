#include "game/enemies/health_bar_fill.h"

#include <algorithm>

#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"

namespace rm {

void HealthBarFill::lateUpdate() {
    float amount = source->fillAmount();
    MeshRenderer& bar = fill.get();
    Transform& t = bar.transform();
    glm::vec3 scale = t.localScale();
    // A zero scale would make a degenerate matrix; a sliver reads as empty.
    scale.x = std::max(amount, 0.001f) * width;
    t.setLocalScale(scale);
    glm::vec3 p = t.localPosition();
    p.x = -(1.0f - amount) * width * 0.5f;
    t.setLocalPosition(p);
    bar.material.baseColor = emptyColor + (fullColor - emptyColor) * amount;
}

}  // namespace rm
