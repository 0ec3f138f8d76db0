#include "engine/physics/box_collider.h"

#include <algorithm>

#include "engine/physics/physics_internal.h"

namespace rm {

BoxCollider::BoxCollider(glm::vec3 size, glm::vec3 center) : size_(glm::abs(size)) { setCenter(center); }

void BoxCollider::buildShape(physics_detail::ShapeBuild& build) const {
    const glm::vec3 half = glm::max(glm::abs(size_ * build.scale) * 0.5f, glm::vec3(1e-4f));
    auto box = std::make_unique<btBoxShape>(physics_detail::toBt(half));
    // The margin sits inside the box; thin walls and small bullets need a thinner one.
    box->setMargin(std::min(0.04f, 0.25f * std::min({half.x, half.y, half.z})));
    build.shape = std::move(box);
    build.offset = center() * build.scale;
}

}  // namespace rm
