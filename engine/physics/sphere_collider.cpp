/*
 * Builds the Bullet sphere for a collider from its radius, centre and the scale handed in, using
 * magnitudes so negative radii and mirrored scales still work.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_internal.h"

namespace rm {

SphereCollider::SphereCollider(float radius, glm::vec3 center) : radius_(std::abs(radius)) { setCenter(center); }

void SphereCollider::setRadius(float radius) {
    radius = std::abs(radius);
    if (radius == radius_) return;
    radius_ = radius;
    shapeChanged();
}

void SphereCollider::buildShape(physics_detail::ShapeBuild& build) const {
    const glm::vec3 s = glm::abs(build.scale);
    // Radius 0.5 under scale (1, -3, 2) gives 1.5; the floor keeps a zero radius or scale from
    // producing an empty shape.
    const float r = std::max(radius_ * std::max({s.x, s.y, s.z}), 1e-4f);
    build.shape = std::make_unique<btSphereShape>(r);
    build.offset = center() * build.scale;
}

}  // namespace rm
