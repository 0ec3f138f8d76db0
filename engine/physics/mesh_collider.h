#pragma once
// A triangle mesh in the object's own axes, for static ground and walls. Moving bodies cannot carry
// a concave mesh: on a rigid body a mesh collider acts as the convex hull of its vertices.
#include <cstdint>
#include <vector>

#include "engine/physics/collider.h"

namespace rm {

/// Triangle mesh collider (static), or its convex hull on a rigid body.
class MeshCollider : public Collider {
public:
    MeshCollider() = default;
    /// The mesh of `vertices` and triangle `indices` (three per triangle); see setMesh.
    MeshCollider(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices);

    /// Replaces the mesh; throws std::invalid_argument when the index count is not a multiple of
    /// three or an index is out of range.
    void setMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices);
    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }

protected:
    void buildShape(physics_detail::ShapeBuild& build) const override;

private:
    std::vector<glm::vec3> vertices_;
    std::vector<uint32_t> indices_;
};

}  // namespace rm
