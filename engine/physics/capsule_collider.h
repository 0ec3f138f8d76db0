#pragma once
// A capsule along the object's Y axis: a cylinder with half-sphere caps. The height is the full
// length, caps included; a height below twice the radius makes it a sphere. Under scale, the
// radius takes the larger of the X and Z components and the height the Y component.
#include "engine/physics/collider.h"

namespace rm {

/// Capsule collider standing along its object's Y axis.
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;
    /// A capsule of `radius` and full `height` centred at `center`.
    CapsuleCollider(float radius, float height, glm::vec3 center = glm::vec3(0.0f));

    /// Radius before scaling.
    float radius() const { return radius_; }
    /// Sets the radius; a negative value counts as its magnitude.
    void setRadius(float radius);
    /// Full length, caps included, before scaling.
    float height() const { return height_; }

protected:
    void buildShape(physics_detail::ShapeBuild& build) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
};

}  // namespace rm
