/*
 * Builds the scenery and stand-alone figures as single merged meshes, apart from the ramp, whose
 * triangles are written by hand. Each model is made on its first request and then shared; traffic
 * cars keep one mesh for each paint colour. Most stand on y = 0, so a placement at ground level
 * needs no height offset.
 */
#include "game/art/prop_models.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/space.h"
#include "game/art/model_parts.h"
#include "engine/render/mesh.h"
#include "engine/render/primitives.h"

namespace rm {

namespace {

using art::at;
using art::rgb;

}  // namespace

// The pole stands at the origin and the arm carries the lamp out along +Z to a centre at z 1.4, so
// turning the object about Y chooses which side is lit.
std::shared_ptr<Mesh> streetLightModel() {
    static auto mesh = mergeMeshes({
        {makeCylinder(0.25f, 0.3f, 12), at({0, 0.15f, 0}), rgb(0.25f, 0.25f, 0.28f)},
        {makeCylinder(0.1f, 6.0f, 10), at({0, 3.0f, 0}), rgb(0.35f, 0.36f, 0.4f)},
        {makeBox({0.12f, 0.12f, 1.6f}), at({0, 5.9f, 0.7f}), rgb(0.35f, 0.36f, 0.4f)},
        {makeBox({0.5f, 0.18f, 0.7f}), at({0, 5.8f, 1.4f}), rgb(1.0f, 0.93f, 0.6f)},
    });
    return mesh;
}

std::shared_ptr<Mesh> trafficCarModel(glm::vec3 paint) {
    // One model per paint, shared by every car wearing it.
    static std::vector<std::pair<glm::vec3, std::shared_ptr<Mesh>>> made;
    // Paints are compared exactly, so two nearly equal colours get separate meshes. Entries are
    // never dropped, so callers should draw from a small fixed set of paints.
    for (const auto& [p, mesh] : made)
        if (p == paint) return mesh;
    glm::vec4 body(paint, 1);
    glm::vec4 glass = rgb(0.15f, 0.2f, 0.28f);
    glm::vec4 tyre = rgb(0.08f, 0.08f, 0.08f);
    std::vector<MeshPart> parts = {
        {makeBox({1.8f, 0.7f, 4.2f}), at({0, 0.75f, 0}), body},
        {makeBox({1.6f, 0.6f, 2.2f}), at({0, 1.4f, -0.2f}), glass},
        {makeBox({1.62f, 0.08f, 2.0f}), at({0, 1.72f, -0.2f}), body},
    };
    // The wheels are part of the mesh and cannot spin. Their centre height equals their radius,
    // 0.38, which puts the tyres on the ground.
    for (float x : {-0.85f, 0.85f})
        for (float z : {-1.35f, 1.35f})
            parts.push_back({makeCylinder(0.38f, 0.3f, 14), at({x, 0.38f, z}, {0, 0, 90}), tyre});
    made.emplace_back(paint, mergeMeshes(parts));
    return made.back().second;
}

// Boom and stick are placed by their centres, so they join only through these angles: the boom's
// tip comes to about y 3.15, z 3.3 and the stick's upper end to y 3.17, z 3.4. The stick's lower
// end, near y 1.43, z 4.4, lies inside the bucket. Changing one angle or length means placing the
// next piece again.
std::shared_ptr<Mesh> diggerModel() {
    static auto mesh = [] {
        glm::vec4 yellow = rgb(0.95f, 0.72f, 0.1f);
        glm::vec4 dark = rgb(0.15f, 0.15f, 0.15f);
        return mergeMeshes({
            {makeBox({2.6f, 0.8f, 4.0f}), at({0, 0.4f, 0}), dark},
            {makeBox({2.4f, 1.2f, 2.6f}), at({0, 1.4f, -0.4f}), yellow},
            {makeBox({1.4f, 1.3f, 1.4f}), at({0.4f, 2.6f, -0.6f}), rgb(0.3f, 0.4f, 0.5f)},
            {makeBox({0.4f, 0.4f, 3.0f}), at({-0.6f, 2.4f, 2.0f}, {-30, 0, 0}), yellow},
            {makeBox({0.35f, 0.35f, 2.0f}), at({-0.6f, 2.3f, 3.9f}, {60, 0, 0}), yellow},
            {makeBox({1.4f, 0.8f, 0.8f}), at({-0.6f, 1.1f, 4.4f}), dark},
        });
    }();
    return mesh;
}

// A unit cube with its base at y = 0, so an object's scale gives the building's size directly and
// it grows upwards from the ground.
std::shared_ptr<Mesh> buildingModel() {
    static auto mesh = [] {
        std::vector<MeshPart> parts = {{makeBox({1, 1, 1}), at({0, 0.5f, 0}), rgb(1, 1, 1)}};
        // Window bands slightly proud of the walls on all four sides.
        for (float y : {0.25f, 0.5f, 0.75f}) {
            // One slab pokes 0.005 through the two X walls and the next does the same on the Z
            // walls; the 0.9 keeps the bands short of the corners.
            parts.push_back({makeBox({1.01f, 0.06f, 0.9f}), at({0, y, 0}), rgb(0.35f, 0.45f, 0.6f)});
            parts.push_back({makeBox({0.9f, 0.06f, 1.01f}), at({0, y, 0}), rgb(0.35f, 0.45f, 0.6f)});
        }
        parts.push_back({makeBox({1.02f, 0.03f, 1.02f}), at({0, 0.995f, 0}), rgb(0.45f, 0.45f, 0.48f)});
        return mergeMeshes(parts);
    }();
    return mesh;
}

std::shared_ptr<Mesh> rampModel() {
    static auto mesh = [] {
        auto m = std::make_shared<Mesh>();
        // A wedge: flat bottom, high back face at +Z.
        m->positions = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f},
                        {-0.5f, 1, 0.5f},  {0.5f, 1, 0.5f}};
        // Front faces wind so that cross(b - a, c - a) points out of the wedge.
        m->indices = {0, 1, 2, 0, 2, 3,   // bottom
                      0, 5, 1, 0, 4, 5,   // slope
                      3, 5, 4, 3, 2, 5,   // back
                      0, 3, 4,            // left side
                      1, 5, 2};           // right side
        // Has to come after positions and indices are filled in, because the normals are derived
        // from the triangles.
        m->recalculateNormals();
        return m;
    }();
    return mesh;
}

// Legs, torso and head are stacked from the ground to about 2.4. Everything is merged into one
// mesh, so the limbs cannot be posed separately.
std::shared_ptr<Mesh> simpleRobotModel() {
    static auto mesh = [] {
        glm::vec4 steel = rgb(0.55f, 0.6f, 0.7f);
        glm::vec4 accent = rgb(0.9f, 0.35f, 0.15f);
        return mergeMeshes({
            {makeBox({0.35f, 1.0f, 0.35f}), at({-0.25f, 0.5f, 0}), steel},
            {makeBox({0.35f, 1.0f, 0.35f}), at({0.25f, 0.5f, 0}), steel},
            {makeBox({1.0f, 0.9f, 0.55f}), at({0, 1.45f, 0}), accent},
            {makeBox({0.25f, 0.9f, 0.25f}), at({-0.65f, 1.4f, 0}), steel},
            {makeBox({0.25f, 0.9f, 0.25f}), at({0.65f, 1.4f, 0}), steel},
            {makeBox({0.5f, 0.45f, 0.45f}), at({0, 2.15f, 0}), steel},
            {makeBox({0.4f, 0.1f, 0.05f}), at({0, 2.2f, 0.24f}), rgb(0.2f, 0.9f, 1.0f)},
        });
    }();
    return mesh;
}

}  // namespace rm
