/*
 * Checks and stores a triangle mesh, then builds one of two Bullet shapes from it: a convex hull
 * when only convex shapes will do, otherwise a triangle mesh with a bounding volume tree. Both
 * start from the same scaled copy of the vertices.
 */
#include "engine/physics/mesh_collider.h"

#include <stdexcept>
#include <string>

#include "engine/physics/physics_internal.h"

namespace rm {

MeshCollider::MeshCollider(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices) {
    setMesh(std::move(vertices), std::move(indices));
}

void MeshCollider::setMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices) {
    if (indices.size() % 3 != 0)
        throw std::invalid_argument("mesh collider: " + std::to_string(indices.size()) +
                                    " indices is not a whole number of triangles");
    // Bullet reads vertices through these indices without checking them, so a bad one must be
    // stopped here, before the old mesh is replaced.
    for (uint32_t i : indices)
        if (i >= vertices.size())
            throw std::invalid_argument("mesh collider: index " + std::to_string(i) + " of " +
                                        std::to_string(vertices.size()) + " vertices");
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    shapeChanged();
}

void MeshCollider::buildShape(physics_detail::ShapeBuild& build) const {
    if (indices_.empty()) return;
    // The scale and centre are baked into a copy: the simulation's mesh shapes scale poorly
    // once built, and scale changes are rare.
    const glm::vec3 c = center();
    build.vertexData.reserve(vertices_.size() * 3);
    for (const glm::vec3& v : vertices_) {
        // The centre is added before scaling, so no separate offset is set: x = 1 with centre 1
        // and scale 2 lands at 4.
        const glm::vec3 p = (v + c) * build.scale;
        build.vertexData.insert(build.vertexData.end(), {p.x, p.y, p.z});
    }
    // The hull uses only the points and ignores the triangles, so hollows in the mesh are filled
    // in.
    if (build.convexOnly) {
        auto hull = std::make_unique<btConvexHullShape>(build.vertexData.data(),
                                                        static_cast<int>(vertices_.size()),
                                                        static_cast<int>(3 * sizeof(btScalar)));
        hull->setMargin(0.01f);
        build.shape = std::move(hull);
        return;
    }
    build.indexData.assign(indices_.begin(), indices_.end());
    // This array stores pointers into indexData and vertexData, so neither may be resized or freed
    // while the shape lives; the shape in turn points to build.mesh.
    build.mesh = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(indices_.size() / 3), build.indexData.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(vertices_.size()), build.vertexData.data(), static_cast<int>(3 * sizeof(btScalar)));
    build.shape = std::make_unique<btBvhTriangleMeshShape>(build.mesh.get(), true);
}

}  // namespace rm
