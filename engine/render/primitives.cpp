/*
 * Builds indexed triangle meshes from a few shared helpers. Each shape appends vertices and
 * triangles, then goes through finish(), which marks the mesh changed. Round shapes lay out rows
 * of vertices from top to bottom and let stitchBands() join them, with addCap() closing flat ends;
 * makePlane() is a flat makeHeightField(). Triangle order matters throughout, because cross(b - a,
 * c - a) has to point outwards. mergeMeshes() keeps that rule when it bakes transformed parts into
 * one mesh.
 */
#include "engine/render/primitives.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <stdexcept>
#include <string>

namespace rm {

namespace {

constexpr float kTwoPi = glm::two_pi<float>();
constexpr float kPi = glm::pi<float>();

// The index the next vertex will get; read it before adding a group, then address the group
// relative to it.
uint32_t vertexIndex(const Mesh& m) { return static_cast<uint32_t>(m.positions.size()); }

// Adds to both arrays together, keeping one normal per position as validate() demands. Colours
// stay empty, which means white.
void addVertex(Mesh& m, glm::vec3 p, glm::vec3 n) {
    m.positions.push_back(p);
    m.normals.push_back(n);
}

void addTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    m.indices.push_back(a);
    m.indices.push_back(b);
    m.indices.push_back(c);
}

// A grid of (rows + 1) × (columns + 1) vertices laid out row by row, where moving along a row
// and then down to the next row turns about the outward normal (as on a sphere going east, then
// south). Quads whose top or bottom edge collapses to a pole lose their degenerate half.
void stitchBands(Mesh& m, uint32_t first, int rows, int columns, bool topPole, bool bottomPole) {
    // A row holds one vertex more than it has columns, because round shapes repeat the first one
    // at the seam.
    const uint32_t stride = static_cast<uint32_t>(columns + 1);
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            // a and b lie on the upper row, d and c below them. With 3 columns and first 0, the
            // first quad has a = 0, b = 1, d = 4, c = 5.
            uint32_t a = first + i * stride + j, b = a + 1;
            uint32_t d = a + stride, c = d + 1;
            // At a top pole a and b are the same point, so a, b, c has no area; at a bottom pole
            // the same holds for c and d in the other triangle.
            if (!(topPole && i == 0)) addTriangle(m, a, b, c);
            if (!(bottomPole && i == rows - 1)) addTriangle(m, a, c, d);
        }
    }
}

// A disc of `segments` around a centre; `up` true faces +Y, else -Y.
void addCap(Mesh& m, float radius, float y, int segments, bool up) {
    // Caps get vertices of their own, with a vertical normal: sharing the side's would shade the
    // rim as if it were rounded.
    glm::vec3 n(0.0f, up ? 1.0f : -1.0f, 0.0f);
    uint32_t centre = vertexIndex(m);
    addVertex(m, {0.0f, y, 0.0f}, n);
    // The closing vertex at j == segments repeats the first position, so p + 1 exists for the last
    // triangle too.
    for (int j = 0; j <= segments; ++j) {
        float phi = kTwoPi * j / segments;
        addVertex(m, {radius * std::cos(phi), y, radius * std::sin(phi)}, n);
    }
    for (int j = 0; j < segments; ++j) {
        uint32_t p = centre + 1 + j;
        // Angles run from +X towards +Z, which turns about -Y, so the upward cap takes its rim
        // vertices in reverse.
        if (up)
            addTriangle(m, centre, p + 1, p);
        else
            addTriangle(m, centre, p, p + 1);
    }
}

std::shared_ptr<Mesh> finish(std::shared_ptr<Mesh> m) {
    m->markChanged();
    return m;
}

}  // namespace

// Corners are not shared between faces, as each needs three different normals: 6 faces of 4
// vertices give 24 vertices and 12 triangles. For size (2, 4, 6), h is (1, 2, 3) and the +X face
// starts at (1, -2, -3).
std::shared_ptr<Mesh> makeBox(glm::vec3 size) {
    auto m = std::make_shared<Mesh>();
    glm::vec3 h = size * 0.5f;
    // Each face: outward normal n and in-plane axes u, v with cross(u, v) == n.
    struct Face {
        glm::vec3 n, u, v;
    };
    const Face faces[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const Face& f : faces) {
        glm::vec3 c = f.n * h, u = f.u * h, v = f.v * h;
        uint32_t base = vertexIndex(*m);
        addVertex(*m, c - u - v, f.n);
        addVertex(*m, c + u - v, f.n);
        addVertex(*m, c + u + v, f.n);
        addVertex(*m, c - u + v, f.n);
        // The corners run round the face from -u -v by way of +u, so both triangles wind about
        // cross(u, v), the outward normal.
        addTriangle(*m, base, base + 1, base + 2);
        addTriangle(*m, base, base + 2, base + 3);
    }
    return finish(m);
}

// Theta runs from the +Y pole down to -Y, and phi around the axis. Both poles are whole rows of
// coincident vertices.
std::shared_ptr<Mesh> makeSphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    // A single ring would be first and last band at once, and stitchBands() would drop both halves
    // of every quad. With 2 rings and 3 segments, 6 triangles remain.
    rings = std::max(rings, 2);
    auto m = std::make_shared<Mesh>();
    for (int i = 0; i <= rings; ++i) {
        float theta = kPi * i / rings;
        for (int j = 0; j <= segments; ++j) {
            float phi = kTwoPi * j / segments;
            glm::vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
            addVertex(*m, n * radius, n);
        }
    }
    stitchBands(*m, 0, rings, segments, true, true);
    return finish(m);
}

std::shared_ptr<Mesh> makeCylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    auto m = std::make_shared<Mesh>();
    float top = height * 0.5f;
    // The top row has to come first, as stitchBands() expects rows to go downwards.
    for (float y : {top, -top}) {
        for (int j = 0; j <= segments; ++j) {
            float phi = kTwoPi * j / segments;
            glm::vec3 n(std::cos(phi), 0.0f, std::sin(phi));
            addVertex(*m, {radius * n.x, y, radius * n.z}, n);
        }
    }
    stitchBands(*m, 0, 1, segments, false, false);
    addCap(*m, radius, top, segments, true);
    addCap(*m, radius, -top, segments, false);
    return finish(m);
}

std::shared_ptr<Mesh> makeCone(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    auto m = std::make_shared<Mesh>();
    float top = height * 0.5f;
    // The side's normal leans up by the slope; one apex vertex per segment keeps shading smooth.
    auto sideNormal = [&](float phi) {
        // Perpendicular to the slope: for radius 3 and height 4 at phi 0 this is (0.8, 0.6, 0),
        // and its dot product with the slope (3, -4, 0) is 0.
        return glm::normalize(glm::vec3(height * std::cos(phi), radius, height * std::sin(phi)));
    };
    uint32_t base = vertexIndex(*m);
    for (int j = 0; j <= segments; ++j) {
        float phi = kTwoPi * j / segments;
        addVertex(*m, {radius * std::cos(phi), -top, radius * std::sin(phi)}, sideNormal(phi));
    }
    uint32_t apex = vertexIndex(*m);
    for (int j = 0; j < segments; ++j)
        addVertex(*m, {0.0f, top, 0.0f}, sideNormal(kTwoPi * (j + 0.5f) / segments));
    // Each apex vertex serves one triangle, and its normal was taken halfway between that
    // triangle's two base angles.
    for (int j = 0; j < segments; ++j) addTriangle(*m, apex + j, base + j + 1, base + j);
    addCap(*m, radius, -top, segments, false);
    return finish(m);
}

std::shared_ptr<Mesh> makeCapsule(float radius, float height, int segments, int capRings) {
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    // A smaller height would make half negative and push the hemispheres past each other.
    height = std::max(height, 2.0f * radius);
    float half = height * 0.5f - radius;  // centre of each hemisphere
    // No cylinder between the caps: a band of zero height would be all degenerate triangles.
    if (half < 1e-6f) return makeSphere(radius, segments, 2 * capRings);
    // For radius 0.5 and height 2, half is 0.5: the cylinder spans y from -0.5 to 0.5 and the
    // poles sit at 1 and -1.
    auto m = std::make_shared<Mesh>();
    // Rows from the top pole to the equator of the upper half, then the lower half's equator to
    // its pole: the band between the two equators is the cylinder.
    for (int hemisphere = 0; hemisphere < 2; ++hemisphere) {
        float offset = hemisphere == 0 ? half : -half;
        for (int i = 0; i <= capRings; ++i) {
            // The upper half covers 0 to pi/2 and the lower pi/2 to pi. The equator is thus
            // written twice, at different offsets but with the same normals, so shading runs
            // smoothly into the cylinder.
            float theta = kPi * 0.5f * (hemisphere == 0 ? i : capRings + i) / capRings;
            for (int j = 0; j <= segments; ++j) {
                float phi = kTwoPi * j / segments;
                glm::vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
                addVertex(*m, n * radius + glm::vec3(0.0f, offset, 0.0f), n);
            }
        }
    }
    // Two hemispheres of capRings + 1 rows have 2 * capRings + 1 bands between them: 18 rows and
    // 17 bands for 8 rings, the cylinder being the ninth.
    stitchBands(*m, 0, 2 * capRings + 1, segments, true, true);
    return finish(m);
}

// Cells become samples by adding one: size 10 with 4 subdivisions gives 5 x 5 samples, 2.5 apart.
// Fewer than 1 subdivision counts as 1.
std::shared_ptr<Mesh> makePlane(glm::vec2 size, int subdivisions) {
    return makeHeightField(std::max(subdivisions, 1) + 1, std::max(subdivisions, 1) + 1,
                           size / static_cast<float>(std::max(subdivisions, 1)));
}

std::shared_ptr<Mesh> makeHeightField(int columns, int rows, glm::vec2 cellSize,
                                      const std::vector<float>& heights) {
    // One cell needs two samples each way. Wrong sizes throw before anything is built.
    if (columns < 2 || rows < 2)
        throw std::invalid_argument("height field needs at least 2 x 2 samples, got " +
                                    std::to_string(columns) + " x " + std::to_string(rows));
    if (!heights.empty() && heights.size() != static_cast<size_t>(columns) * rows)
        throw std::invalid_argument("height field of " + std::to_string(columns) + " x " +
                                    std::to_string(rows) + " samples given " +
                                    std::to_string(heights.size()) + " heights");
    auto m = std::make_shared<Mesh>();
    // Half the full extent back from the origin: 3 columns spaced 2 apart start at x = -2 and end
    // at 2.
    glm::vec2 origin = -0.5f * cellSize * glm::vec2(columns - 1, rows - 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            float y = heights.empty() ? 0.0f : heights[static_cast<size_t>(r) * columns + c];
            m->positions.push_back({origin.x + c * cellSize.x, y, origin.y + r * cellSize.y});
        }
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < columns; ++c) {
            uint32_t a = r * columns + c, b = a + 1, d = a + columns, e = d + 1;
            // +X then +Z turns about -Y, so the order is flipped to face up.
            addTriangle(*m, a, e, b);
            addTriangle(*m, a, d, e);
        }
    // Sloped ground needs normals from its triangles, so they are computed only now that the
    // indices exist. Neighbouring cells share vertices, which makes the shading smooth.
    if (heights.empty())
        m->normals.assign(m->positions.size(), glm::vec3(0.0f, 1.0f, 0.0f));
    else
        m->recalculateNormals();
    return finish(m);
}

std::shared_ptr<Mesh> mergeMeshes(const std::vector<MeshPart>& parts) {
    auto out = std::make_shared<Mesh>();
    for (const MeshPart& part : parts) {
        if (!part.mesh) continue;
        const Mesh& src = *part.mesh;
        std::string problem = src.validate();
        // The loops below index normals and colours by position and copy indices unchecked, so a
        // bad part must stop here. The throw abandons the whole merge, including parts already
        // added.
        if (!problem.empty()) throw std::invalid_argument("mergeMeshes: bad part: " + problem);
        glm::mat3 linear(part.transform);
        // Under uneven scale, normals need the inverse transpose to stay perpendicular: scaling x
        // by 2 turns the direction (1, 1, 0) into (0.5, 1, 0) before it is normalised.
        glm::mat3 normalMatrix = glm::inverseTranspose(linear);
        bool mirrored = glm::determinant(linear) < 0.0f;
        // Declared out here because `normals` may point to it for the rest of this part.
        std::vector<glm::vec3> computed;
        const std::vector<glm::vec3>* normals = &src.normals;
        if (normals->empty()) normals = &(computed = computeSmoothNormals(src));
        // Taken before this part's vertices go in: after a first part of 24 vertices, index 0 of
        // the second becomes 24.
        uint32_t base = vertexIndex(*out);
        for (size_t i = 0; i < src.positions.size(); ++i) {
            out->positions.push_back(glm::vec3(part.transform * glm::vec4(src.positions[i], 1.0f)));
            glm::vec3 n = normalMatrix * (*normals)[i];
            float len = glm::length(n);
            out->normals.push_back(len > 1e-12f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f));
            // Written for each vertex even when the part has no colours, since the merged array
            // must match the positions in number.
            out->colors.push_back(part.color * (src.colors.empty() ? glm::vec4(1.0f) : src.colors[i]));
        }
        for (size_t i = 0; i + 2 < src.indices.size(); i += 3) {
            uint32_t a = base + src.indices[i], b = base + src.indices[i + 1], c = base + src.indices[i + 2];
            // A mirror such as scale (-1, 1, 1) has determinant -1 and reverses the winding;
            // swapping b and c turns the face outwards again.
            if (mirrored)
                addTriangle(*out, a, c, b);
            else
                addTriangle(*out, a, b, c);
        }
    }
    return finish(out);
}

}  // namespace rm
