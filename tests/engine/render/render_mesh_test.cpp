// Procedural meshes and merging: valid indices, unit normals, faces wound outwards.
#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>
#include <string>

#include "engine/render/primitives.h"

namespace rm {
namespace {

// Every face's winding normal, cross(b - a, c - a), must agree with its vertex normals and, for a
// closed convex solid, point away from the centre.
void expectOutwardFaces(const Mesh& m, bool convexSolid) {
    // These two checks come first because the loop uses the indices on positions and normals
    // unchecked. A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(m.validate(), "");
    ASSERT_EQ(m.normals.size(), m.positions.size());
    glm::vec3 centre = m.bounds().center;
    // Bad faces are counted, so a broken mesh gives one failure with a total instead of one for
    // every triangle.
    int wrong = 0, degenerate = 0;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
        glm::vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        // A face without area has no direction to compare, so it is counted apart and not as
        // wrongly wound.
        if (glm::length(face) < 1e-9f) {
            ++degenerate;
            continue;
        }
        // Only the sign of the dot product matters, so the sum needs no normalising.
        glm::vec3 normals = m.normals[a] + m.normals[b] + m.normals[c];
        glm::vec3 mid = (m.positions[a] + m.positions[b] + m.positions[c]) / 3.0f;
        // The centre test suits closed convex solids only: on a flat plane, mid - centre lies
        // within the face, the dot product is 0 and every face would count as wrong.
        if (glm::dot(face, normals) <= 0 || (convexSolid && glm::dot(face, mid - centre) <= 0)) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << "faces wound inwards";
    EXPECT_EQ(degenerate, 0) << "degenerate triangles";
    for (const glm::vec3& n : m.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
}

struct PrimitiveCase {
    const char* name;
    // A factory, so the mesh is built inside the running test and not while the cases are being
    // registered.
    std::function<std::shared_ptr<Mesh>()> make;
    glm::vec3 size;  // expected bounds extent
    bool convexSolid;
};

void PrintTo(const PrimitiveCase& c, std::ostream* os) { *os << c.name; }

class RenderPrimitives : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(RenderPrimitives, AreValidWithOutwardFacesAndExpectedBounds) {
    auto mesh = GetParam().make();
    // An empty mesh would pass the face checks without testing anything.
    ASSERT_GT(mesh->triangleCount(), 0u);
    expectOutwardFaces(*mesh, GetParam().convexSolid);
    glm::vec3 extent = mesh->bounds().max - mesh->bounds().min;
    EXPECT_NEAR(extent.x, GetParam().size.x, 1e-4f);
    EXPECT_NEAR(extent.y, GetParam().size.y, 1e-4f);
    EXPECT_NEAR(extent.z, GetParam().size.z, 1e-4f);
    // Only x and z must be centred; the height field rises from 0 to 2, so its middle in y is 1.
    EXPECT_NEAR(mesh->bounds().center.x, 0.0f, 1e-4f);
    EXPECT_NEAR(mesh->bounds().center.z, 0.0f, 1e-4f);
}

// Two sizes need working out. The capsule of radius 1 and height 0.5 cannot be lower than its two
// caps, so it comes out 2 high. The height field has 3 x 2 samples spaced 1 and 2 apart, which
// gives (3 - 1) * 1 = 2 by (2 - 1) * 2 = 2, with heights from 0 to 2.
INSTANTIATE_TEST_SUITE_P(
    Render, RenderPrimitives,
    ::testing::Values(
        PrimitiveCase{"box", [] { return makeBox({2, 4, 6}); }, {2, 4, 6}, true},
        PrimitiveCase{"sphere", [] { return makeSphere(1.5f, 16, 8); }, {3, 3, 3}, true},
        PrimitiveCase{"cylinder", [] { return makeCylinder(0.5f, 3, 12); }, {1, 3, 1}, true},
        PrimitiveCase{"cone", [] { return makeCone(1, 2, 12); }, {2, 2, 2}, true},
        PrimitiveCase{"capsule", [] { return makeCapsule(0.5f, 3, 12, 4); }, {1, 3, 1}, true},
        PrimitiveCase{"capsule_shorter_than_its_caps", [] { return makeCapsule(1, 0.5f, 12, 4); }, {2, 2, 2}, true},
        PrimitiveCase{"plane", [] { return makePlane({4, 8}, 3); }, {4, 0, 8}, false},
        PrimitiveCase{"height_field",
                      [] { return makeHeightField(3, 2, {1, 2}, {0, 1, 0, 0, 2, 0}); },
                      {2, 2, 2},
                      false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RenderPrimitives, HeightFieldRejectsBadSampleCounts) {
    // A single sample along one axis spans no cell, so there is no surface to build.
    EXPECT_THROW(makeHeightField(1, 5, {1, 1}), std::invalid_argument);
    // A 3 x 3 field needs nine heights, and three are given.
    EXPECT_THROW(makeHeightField(3, 3, {1, 1}, {0, 0, 0}), std::invalid_argument);
}

TEST(RenderMesh, ValidateNamesWhatCannotBeDrawn) {
    Mesh m;
    m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    m.indices = {0, 1, 2};
    EXPECT_EQ(m.validate(), "");
    m.indices = {0, 1};
    EXPECT_NE(m.validate().find("whole number of triangles"), std::string::npos);
    // Three vertices allow indices 0 to 2; the message must name both the place in the list and
    // the value found there.
    m.indices = {0, 1, 3};
    EXPECT_NE(m.validate().find("index 2 is 3"), std::string::npos);
    // Restores valid indices, so the colour count is the only thing left to object to: one colour
    // for three vertices.
    m.indices = {0, 1, 2};
    m.colors = {glm::vec4(1)};
    EXPECT_NE(m.validate().find("colours"), std::string::npos);
}

TEST(RenderMesh, BoundsFollowMarkChanged) {
    auto box = makeBox({2, 2, 2});
    // The corner of a cube with half size 1 lies sqrt(1 + 1 + 1) from its centre.
    EXPECT_NEAR(box->bounds().radius, std::sqrt(3.0f), 1e-5f);
    for (glm::vec3& p : box->positions) p += glm::vec3(10, 0, 0);
    // Positions are edited directly, so the mesh has to be told before its bounds are asked for
    // again.
    box->markChanged();
    EXPECT_NEAR(box->bounds().center.x, 10.0f, 1e-5f);
}

TEST(RenderMesh, MergeBakesColoursMovesPartsAndKeepsMirroredFacesOutwards) {
    std::shared_ptr<const Mesh> box = makeBox();
    glm::mat4 moved = glm::translate(glm::mat4(1), {5, 0, 0});
    // Vertices are scaled first and then moved to x -5. The negative x scale turns the winding
    // round, so the merge has to reverse these triangles to keep them facing outwards.
    glm::mat4 mirrored = glm::scale(glm::translate(glm::mat4(1), {-5, 0, 0}), {-1, 2, 1});
    // The null part in the middle must be skipped, so the counts below are those of two boxes.
    auto merged = mergeMeshes({{box, moved, {1, 0, 0, 1}}, {nullptr, glm::mat4(1), {}}, {box, mirrored, {0, 0, 1, 1}}});

    ASSERT_EQ(merged->vertexCount(), 2 * box->vertexCount());
    ASSERT_EQ(merged->triangleCount(), 2 * box->triangleCount());
    EXPECT_EQ(merged->colors.front(), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(merged->colors.back(), glm::vec4(0, 0, 1, 1));
    // The default box has half size 0.5, which gives -5 - 0.5 = -5.5 here and, with the y scale of
    // 2, a top at 1.
    EXPECT_NEAR(merged->bounds().min.x, -5.5f, 1e-5f);
    EXPECT_NEAR(merged->bounds().max.x, 5.5f, 1e-5f);
    EXPECT_NEAR(merged->bounds().max.y, 1.0f, 1e-5f);

    // Each half is a convex solid of its own: check both against their own centres.
    for (int half = 0; half < 2; ++half) {
        Mesh part;
        size_t v = box->vertexCount(), t = box->indices.size();
        part.positions.assign(merged->positions.begin() + half * v, merged->positions.begin() + (half + 1) * v);
        part.normals.assign(merged->normals.begin() + half * v, merged->normals.begin() + (half + 1) * v);
        // Indices of the second box start at the first box's vertex count; subtracting it numbers
        // them from 0 again for the copied part.
        for (size_t i = half * t; i < (half + 1) * t; ++i) part.indices.push_back(merged->indices[i] - half * v);
        expectOutwardFaces(part, true);
    }
}

TEST(RenderMesh, MergeRejectsABrokenPart) {
    auto bad = std::make_shared<Mesh>();
    bad->positions = {{0, 0, 0}};
    // Index 5 is out of range for one vertex. Unlike a null part, a broken one must throw and not
    // be dropped silently.
    bad->indices = {0, 0, 5};
    EXPECT_THROW(mergeMeshes({{bad, glm::mat4(1), glm::vec4(1)}}), std::invalid_argument);
}

}  // namespace
}  // namespace rm
