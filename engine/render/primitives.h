#pragma once
// Procedural meshes, all centred on the origin with Y up, and mergeMeshes for composite models.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/render/mesh.h"

namespace rm {

/// A box of the given full size, with flat faces.
std::shared_ptr<Mesh> makeBox(glm::vec3 size = glm::vec3(1.0f));
/// A UV sphere; `segments` around (≥ 3), `rings` from pole to pole (≥ 2).
std::shared_ptr<Mesh> makeSphere(float radius = 0.5f, int segments = 24, int rings = 16);
/// A capped cylinder along Y, from -height/2 to +height/2.
std::shared_ptr<Mesh> makeCylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
/// A capped cone along Y: base at -height/2, apex at +height/2.
std::shared_ptr<Mesh> makeCone(float radius = 0.5f, float height = 1.0f, int segments = 24);
/// A capsule along Y of total `height` (at least 2 × radius), hemispheres included.
std::shared_ptr<Mesh> makeCapsule(float radius = 0.5f, float height = 2.0f, int segments = 24,
                                  int capRings = 8);
/// A flat rectangle in the XZ plane facing +Y, split into `subdivisions` × `subdivisions` cells.
std::shared_ptr<Mesh> makePlane(glm::vec2 size = glm::vec2(10.0f), int subdivisions = 1);
/// A ground grid facing +Y from `heights` (columns × rows samples, row-major along +Z),
/// `cellSize` apart, centred on the origin. An empty `heights` gives a flat grid.
std::shared_ptr<Mesh> makeHeightField(int columns, int rows, glm::vec2 cellSize,
                                      const std::vector<float>& heights = {});

/// One piece of a composite model.
struct MeshPart {
    std::shared_ptr<const Mesh> mesh;  ///< the part's shape (null parts are skipped)
    glm::mat4 transform{1.0f};  ///< part space to model space
    glm::vec4 color{1.0f};      ///< baked into the vertex colours (times the part's own colours)
};
/// One mesh from many parts, each moved by its transform and tinted by its colour. Mirroring
/// transforms keep faces pointing outwards. Parts without a mesh are skipped.
std::shared_ptr<Mesh> mergeMeshes(const std::vector<MeshPart>& parts);

}  // namespace rm
