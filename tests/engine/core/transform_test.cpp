// Transforms keep their world values between changes: every change to a transform or to any of
// its ancestors must show in the world values of the whole subtree, however they were read before.
#include <gtest/gtest.h>

#include <functional>

#include "engine/math/space.h"
#include "tests/support/engine_fixture.h"

namespace rm::test {
namespace {

// The world matrix from the local values alone, as the parent chain defines it.
glm::mat4 fromScratch(const Transform& t) {
    glm::mat4 local = trs(t.localPosition(), t.localRotation(), t.localScale());
    return t.parent() ? fromScratch(*t.parent()) * local : local;
}

// The world rotation: the chain's rotations alone (scale is left out, as lossyScale says).
glm::quat rotationFromScratch(const Transform& t) {
    return t.parent() ? rotationFromScratch(*t.parent()) * t.localRotation() : t.localRotation();
}

void expectWorldMatches(const Transform& t) {
    glm::mat4 want = fromScratch(t);
    glm::mat4 got = t.localToWorld();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(got[c][r], want[c][r], 1e-4f) << c << "," << r;
    glm::vec3 p = t.position();
    EXPECT_NEAR(glm::distance(p, glm::vec3(want[3])), 0.0f, 1e-4f);
    glm::vec3 f = t.forward(), wantForward = rotationFromScratch(t) * glm::vec3(0, 0, 1);
    EXPECT_NEAR(glm::distance(f, wantForward), 0.0f, 1e-4f);
}

using TransformTest = EngineFixture;

TEST_F(TransformTest, SubtreeWorldValuesFollowEveryChangeAbove) {
    GameObject& root = world().createObject("root");
    GameObject& child = world().createObject("child", &root);
    GameObject& leaf = world().createObject("leaf", &child);
    GameObject& other = world().createObject("other");
    other.transform().setPosition({-5, 1, 2});
    child.transform().setLocalPosition({1, 2, 3});
    leaf.transform().setLocalPosition({0, 0, 2});
    Transform& r = root.transform();
    Transform& c = child.transform();
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"root local position", [&] { r.setLocalPosition({4, 0, -1}); }},
        {"root local rotation", [&] { r.setLocalRotation(yawRotation(30)); }},
        {"root local scale", [&] { r.setLocalScale({2, 1, 0.5f}); }},
        {"root euler angles", [&] { r.setLocalEulerAngles({10, 20, 30}); }},
        {"child world position", [&] { c.setPosition({7, 7, 7}); }},
        {"child world rotation", [&] { c.setRotation(yawRotation(-45)); }},
        {"child rotated in place", [&] { c.rotate({0, 15, 0}); }},
        {"child rotated about an axis", [&] { c.rotateAxis({1, 0, 0}, 20, Space::World); }},
        {"child looks at a point", [&] { c.lookAt({0, 0, 50}); }},
        {"child moved under another parent", [&] { c.setParent(&other.transform(), false); }},
        {"child moved back, keeping its pose", [&] { c.setParent(&r, true); }},
        {"child taken to the root", [&] { c.setParent(nullptr); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        expectWorldMatches(leaf.transform());  // read before, so the values are kept
        change.apply();
        expectWorldMatches(c);
        expectWorldMatches(leaf.transform());
    }
}

}  // namespace
}  // namespace rm::test
