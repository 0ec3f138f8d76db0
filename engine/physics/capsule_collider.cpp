/*
 * Turns a radius and a full height into a Bullet capsule when the shape is built, and asks for a
 * rebuild only when the radius really changes.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_internal.h"

namespace rm {

CapsuleCollider::CapsuleCollider(float radius, float height, glm::vec3 center)
    : radius_(std::abs(radius)), height_(std::abs(height)) {
    setCenter(center);
}

void CapsuleCollider::setRadius(float radius) {
    radius = std::abs(radius);
    if (radius == radius_) return;
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::buildShape(physics_detail::ShapeBuild& build) const {
    const glm::vec3 s = glm::abs(build.scale);
    const float r = std::max(radius_ * std::max(s.x, s.z), 1e-4f);
    // Bullet takes the length between the cap centres: radius 0.5 and height 2 at scale 1 give 1,
    // while height 0.8 clamps to 0.
    const float cylinder = std::max(height_ * s.y - 2.0f * r, 0.0f);
    build.shape = std::make_unique<btCapsuleShape>(r, cylinder);
    build.offset = center() * build.scale;
}

}  // namespace rm
