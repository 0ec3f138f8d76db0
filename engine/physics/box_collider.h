#pragma once
// A box shape: centre and size in the object's own axes.
#include "engine/physics/collider.h"

namespace rm {

/// Axis-aligned (in its object's axes) box collider.
class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    /// A box of `size` centred at `center`.
    explicit BoxCollider(glm::vec3 size, glm::vec3 center = glm::vec3(0.0f));

    /// Full edge lengths before scaling.
    glm::vec3 size() const { return size_; }

protected:
    void buildShape(physics_detail::ShapeBuild& build) const override;

private:
    glm::vec3 size_{1.0f};
};

}  // namespace rm
