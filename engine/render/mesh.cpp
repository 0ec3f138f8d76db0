/*
 * Derives bounds, smooth normals and a validity message from a mesh's CPU arrays, and deletes its
 * GL objects at the end. The version counter ties edits to results: markChanged() bumps it, and
 * bounds() measures again only when it differs from the version last measured. Arrays edited
 * without that call keep returning the old bounds.
 */
#include "engine/render/mesh.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/render/gl_context.h"

namespace rm {

Mesh::~Mesh() {
    // Buffers of a context that is gone (or not current) die with it; never call into GL then.
    if (gpu_.context != 0 && gpu_.context == currentGlContext()) {
        if (gpu_.vao) glDeleteVertexArrays(1, &gpu_.vao);
        if (gpu_.vbo) glDeleteBuffers(1, &gpu_.vbo);
        if (gpu_.ibo) glDeleteBuffers(1, &gpu_.ibo);
    }
}

const Mesh::Bounds& Mesh::bounds() const {
    // boundsVersion_ starts at the largest uint64_t and version_ at 0, so the first call measures.
    if (boundsVersion_ == version_) return bounds_;
    boundsVersion_ = version_;
    bounds_ = Bounds{};
    // front() needs an element; an empty mesh keeps all-zero bounds.
    if (positions.empty()) return bounds_;
    glm::vec3 lo = positions.front(), hi = positions.front();
    for (const glm::vec3& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bounds_.min = lo;
    bounds_.max = hi;
    bounds_.center = (lo + hi) * 0.5f;
    // Compares squared distances and takes one root at the end: a 2 x 2 x 2 box about the origin
    // gives 3 at each corner, so a radius of about 1.73.
    float r2 = 0;
    for (const glm::vec3& p : positions) {
        glm::vec3 d = p - bounds_.center;
        r2 = std::max(r2, glm::dot(d, d));
    }
    bounds_.radius = std::sqrt(r2);
    return bounds_;
}

std::vector<glm::vec3> computeSmoothNormals(const Mesh& mesh) {
    const auto& p = mesh.positions;
    std::vector<glm::vec3> normals(p.size(), glm::vec3(0.0f));
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        // Callers need not validate first, so a triangle with an out-of-range index is skipped.
        if (a >= p.size() || b >= p.size() || c >= p.size()) continue;
        // Unnormalised cross: larger faces weigh more.
        glm::vec3 n = glm::cross(p[b] - p[a], p[c] - p[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (glm::vec3& n : normals) {
        float len = glm::length(n);
        // Positions used by no triangle, or only by degenerate ones, have no length to divide by
        // and get +Y.
        n = len > 1e-12f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    return normals;
}

void Mesh::recalculateNormals() {
    normals = computeSmoothNormals(*this);
    markChanged();
}

std::string Mesh::validate() const {
    if (indices.size() % 3 != 0)
        return std::to_string(indices.size()) + " indices is not a whole number of triangles";
    if (!normals.empty() && normals.size() != positions.size())
        return std::to_string(normals.size()) + " normals for " +
               std::to_string(positions.size()) + " positions";
    if (!colors.empty() && colors.size() != positions.size())
        return std::to_string(colors.size()) + " colours for " + std::to_string(positions.size()) +
               " positions";
    for (size_t i = 0; i < indices.size(); ++i)
        if (indices[i] >= positions.size())
            return "index " + std::to_string(i) + " is " + std::to_string(indices[i]) + " but there are " +
                   std::to_string(positions.size()) + " positions";
    return {};
}

}  // namespace rm
