#pragma once
// A sphere shape. Under a non-uniform scale it takes the largest scale component.
#include "engine/physics/collider.h"

namespace rm {

/// Sphere collider.
class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    /// A sphere of `radius` centred at `center`.
    explicit SphereCollider(float radius, glm::vec3 center = glm::vec3(0.0f));

    /// Radius before scaling.
    float radius() const { return radius_; }
    /// Sets the radius; a negative value counts as its magnitude.
    void setRadius(float radius);

protected:
    void buildShape(physics_detail::ShapeBuild& build) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace rm
