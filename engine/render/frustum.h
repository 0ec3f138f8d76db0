#pragma once
// View frustum planes for culling by bounding sphere.
#include <glm/glm.hpp>

namespace rm {

/// The six planes (inward unit normals) of a view-projection matrix.
struct Frustum {
    glm::vec4 planes[6];
    /// Planes of `viewProj` (clip space -w..w on every axis).
    explicit Frustum(const glm::mat4& viewProj) {
        glm::vec4 row[4];
        for (int i = 0; i < 4; ++i) row[i] = glm::vec4(viewProj[0][i], viewProj[1][i], viewProj[2][i], viewProj[3][i]);
        planes[0] = row[3] + row[0];
        planes[1] = row[3] - row[0];
        planes[2] = row[3] + row[1];
        planes[3] = row[3] - row[1];
        planes[4] = row[3] + row[2];
        planes[5] = row[3] - row[2];
        for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
    }
    /// False only when the sphere lies wholly outside one plane.
    bool intersectsSphere(glm::vec3 center, float radius) const {
        for (const glm::vec4& p : planes)
            if (glm::dot(glm::vec3(p), center) + p.w < -radius) return false;
        return true;
    }
};

}  // namespace rm
