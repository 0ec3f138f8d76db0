#pragma once
// Triangle meshes. The CPU arrays are the truth; the GPU copy is made on first draw in each GL
// context and refreshed after markChanged().
//
// Winding: a front face has vertices a, b, c with cross(b - a, c - a) pointing out of the surface,
// i.e. along its outward normal (in our left-handed space these appear clockwise on screen).
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace rm {

/// Positions, optional normals and colours, and triangle indices.
class Mesh {
public:
    std::vector<glm::vec3> positions;  ///< mesh space
    std::vector<glm::vec3> normals;  ///< one per position, or empty: smooth normals at upload
    std::vector<glm::vec4> colors;   ///< one per position, or empty: white
    std::vector<uint32_t> indices;   ///< three per triangle

    /// Axis-aligned box and bounding sphere of the positions, in mesh space.
    struct Bounds {
        glm::vec3 min{0.0f};     ///< smallest corner of the box
        glm::vec3 max{0.0f};     ///< largest corner of the box
        glm::vec3 center{0.0f};  ///< the box's centre, also the sphere's
        float radius = 0.0f;     ///< sphere about center holding every position
    };

    /// An empty mesh; fill the arrays, then markChanged().
    Mesh() = default;
    /// Frees the GPU copy if its context is current, else forgets it.
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    /// Call after editing the arrays: bounds are recomputed and the GPU copy refreshed.
    void markChanged() { ++version_; }
    /// Bumped by markChanged().
    uint64_t version() const { return version_; }
    /// Bounds of the current positions (recomputed lazily after markChanged()).
    const Bounds& bounds() const;
    /// Triangles in the index array.
    size_t triangleCount() const { return indices.size() / 3; }
    /// Positions in the mesh.
    size_t vertexCount() const { return positions.size(); }
    /// Replaces the normals by area-weighted smooth normals, then marks the mesh changed.
    void recalculateNormals();
    /// Empty when the mesh can be drawn; otherwise what is wrong (index out of range, sizes).
    std::string validate() const;

    /// GPU copy; managed by the renderer only.
    struct Gpu {
        uint64_t context = 0;              ///< GL context the objects live in (0: none)
        uint64_t version = ~uint64_t(0);   ///< mesh version uploaded
        unsigned vao = 0, vbo = 0, ibo = 0;  ///< GL object names
        int indexCount = 0;                ///< indices uploaded
        bool hasColors = false;            ///< whether vertex colours were uploaded
        bool invalid = false;  ///< failed validation at this version: not drawn
    };
    /// The GPU copy's bookkeeping (renderer and benchmarks only).
    Gpu& gpu() const { return gpu_; }

private:
    uint64_t version_ = 0;
    mutable Bounds bounds_;
    mutable uint64_t boundsVersion_ = ~uint64_t(0);
    mutable Gpu gpu_;
};

/// Area-weighted smooth normals of `mesh`'s triangles, one per position (the mesh is unchanged).
std::vector<glm::vec3> computeSmoothNormals(const Mesh& mesh);

}  // namespace rm
