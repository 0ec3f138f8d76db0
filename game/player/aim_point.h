#pragma once
// What the reticle at the centre of the view points at: the ray from the main camera through the
// middle of its picture, and the first thing of the world it meets (the player's own bodies and
// every shot let it through), or the point `range` along it when it meets nothing. Sits on the main
// camera after the components that pose it, so it reads the view the frame will draw; the light
// muzzles aim at the point in the next frame step.
#include "engine/core/component.h"
#include "engine/math/ray.h"
#include "engine/physics/layers.h"

namespace rm {

class AimPoint : public Component {
public:
    float range = 120;  ///< units along the ray where a shot converges when the ray meets nothing
    LayerMask blockers = LayerMask::all();  ///< layers the ray can meet

    void lateUpdate() override;

    /// The ray through the reticle, as of the latest late step.
    const Ray& ray() const { return ray_; }
    /// Where it meets the world, or the point `range` along it.
    glm::vec3 point() const { return point_; }

    /// The aim point of the world's main camera, or nullptr when it has none.
    static AimPoint* of(World& world);

private:
    Ray ray_;
    glm::vec3 point_{0, 0, 0};
};

}  // namespace rm
