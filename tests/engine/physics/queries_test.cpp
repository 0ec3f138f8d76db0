// Ray and overlap queries, shapes where their transforms put them, layers, and pushes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

#include "engine/math/space.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/height_field_collider.h"
#include "engine/physics/mesh_collider.h"
#include "tests/engine/physics/physics_fixture.h"

namespace rm::test {
namespace {

// Small scenes of static, kinematic and dynamic colliders are built in the fixture's world, then
// probed through `physics` with rays, spheres and stepped motion. Each expected number follows
// from the scene's geometry or from the 0.02 s step. Parameterized suites take a case struct,
// build the same scene or call the case's builder, and compare one hit or velocity. Queries run
// straight after objects are made, while later transform changes are checked only after
// simulate().
constexpr int kGround = 8;
constexpr int kProps = 9;

struct MaskCase {
    const char* name;
    LayerMask mask;
    bool triggers;
    const char* hit;  // nullptr: nothing
    float distance;
};

class PhysicsRaycastMask : public PhysicsTest, public ::testing::WithParamInterface<MaskCase> {};

// The ray starts at height 10 and points down, so a distance is 10 minus the top it meets: 8.5 for
// the prop, 10 for the floor, 6.5 for the zone.
TEST_P(PhysicsRaycastMask, HitsTheNearestColliderOnTheMaskedLayers) {
    const MaskCase& c = GetParam();
    floor().setLayer(kGround);                                       // top at 0
    box("prop", {0, 1, 0}, Motion::Static).setLayer(kProps);         // top at 1.5
    GameObject& zone = box("zone", {0, 3, 0}, Motion::Static);       // top at 3.5, Default
    zone.requireComponent<BoxCollider>().setTrigger(true);
    auto hit = physics.raycast(Ray{{0, 10, 0}, {0, -1, 0}}, 100, c.mask, c.triggers);
    // A case without a hit must leave both query forms empty, and it returns here because the
    // checks below dereference the hit.
    if (!c.hit) {
        EXPECT_FALSE(hit) << hit->gameObject->name();
        EXPECT_TRUE(physics.raycastAll({0, 10, 0}, {0, -1, 0}, 100, c.mask, c.triggers).empty());
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name(), c.hit);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit->point.y, 10 - c.distance, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
    EXPECT_EQ(hit->collider, hit->gameObject->getComponent<Collider>());
}

// The floor and the prop are moved off layer 0, which leaves only the zone there.
// "defaultOnlyNoTriggers" therefore finds nothing: the one collider its mask admits is a trigger.
INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsRaycastMask,
    ::testing::Values(MaskCase{"all", LayerMask::all(), false, "prop", 8.5f},
                      MaskCase{"groundOnly", LayerMask::layer(kGround), false, "floor", 10},
                      MaskCase{"propsMaskedOut", ~LayerMask::layer(kProps), false, "floor", 10},
                      MaskCase{"triggersWanted", LayerMask::all(), true, "zone", 6.5f},
                      MaskCase{"defaultOnlyNoTriggers", LayerMask::layer(0), false, nullptr, 0},
                      MaskCase{"none", LayerMask::none(), true, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A closed unit cube as a triangle mesh: a ray through it crosses two of its triangles.
MeshCollider& meshCube(GameObject& o) {
    std::vector<glm::vec3> v;
    // Bits 0, 1 and 2 of the index choose the sign of x, y and z, so vertex 5 (binary 101) is
    // (0.5, -0.5, 0.5). The quad list below depends on this numbering.
    for (int i = 0; i < 8; ++i) v.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    std::vector<uint32_t> quads = {0, 1, 3, 2, 4, 6, 7, 5, 0, 4, 5, 1, 2, 3, 7, 6, 0, 2, 6, 4, 1, 5, 7, 3};
    std::vector<uint32_t> idx;
    // Each four indices a, b, c, d become the triangles a-b-c and a-c-d, so six faces give 12
    // triangles and 36 indices.
    for (size_t q = 0; q < quads.size(); q += 4)
        idx.insert(idx.end(), {quads[q], quads[q + 1], quads[q + 2], quads[q], quads[q + 2], quads[q + 3]});
    return o.addComponent<MeshCollider>(std::move(v), std::move(idx));
}

TEST_F(PhysicsTest, RaycastAllReturnsEveryColliderOnceAndAMissReturnsNothing) {
    GameObject& mesh = world().createObject("mesh");
    mesh.transform().setPosition({2, 0, 0});
    Collider& meshCollider = meshCube(mesh);
    GameObject& pair = world().createObject("pair");
    pair.transform().setPosition({5, 0, 0});
    // One kinematic body on the parent carries the colliders of both children, so the test can
    // tell "once per collider" from "once per body".
    pair.addComponent<RigidBody>().setKinematic(true);
    std::vector<Collider*> parts;
    for (float x : {-0.5f, 0.5f}) {
        GameObject& part = world().createObject("part", &pair);
        part.transform().setLocalPosition({x, 0, 0});
        // With the parent at x 5 the parts are centred at 4.5 and 5.5. An edge of 0.5 puts their
        // near faces at 4.25 and 5.25.
        parts.push_back(&part.addComponent<BoxCollider>(glm::vec3(0.5f)));
    }
    Collider& crate = box("crate", {8, 0, 0}, Motion::Dynamic).requireComponent<BoxCollider>();
    body(*world().find("crate")).setUseGravity(false);

    auto hits = physics.raycastAll({0, 0, 0}, {1, 0, 0});
    std::set<Collider*> colliders;
    for (const RaycastHit& h : hits) colliders.insert(h.collider);
    // The count and the set are both needed: the set alone would hide a collider reported twice.
    // The ray meets the mesh face at its centre, on the diagonal its two triangles share, so the
    // mesh is the likeliest to repeat.
    EXPECT_EQ(hits.size(), 4u);
    EXPECT_EQ(colliders, (std::set<Collider*>{&meshCollider, parts[0], parts[1], &crate}));
    // The expected distance is chosen by collider, so no order of the hits is assumed.
    for (const RaycastHit& h : hits) {
        // Each collider's nearest face: the mesh at 1.5, the parts at 4.25 and 5.25, the crate at 7.5.
        const float expected = h.collider == &meshCollider ? 1.5f
                               : h.collider == parts[0]    ? 4.25f
                               : h.collider == parts[1]    ? 5.25f
                                                           : 7.5f;
        EXPECT_NEAR(h.distance, expected, 1e-3f);
        EXPECT_NEAR(h.normal.x, -1.0f, 1e-4f);
        // The mesh object has no rigid body, so its hit must carry null. The others must name the
        // body their collider is attached to.
        EXPECT_EQ(h.rigidbody, h.collider == &meshCollider ? nullptr : h.collider->attachedRigidBody());
    }
    EXPECT_EQ(physics.raycast({0, 0, 0}, {1, 0, 0})->collider, &meshCollider);
    // 4.9 lies in the gap between the parts, past the first one's far face at 4.75, so the second
    // is nearest. The hit names the child that owns the collider, not the parent that owns the
    // body.
    auto nearestPart = physics.raycast({4.9f, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(nearestPart);
    EXPECT_EQ(nearestPart->collider, parts[1]);
    EXPECT_EQ(nearestPart->gameObject->name(), "part");

    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 1, 0}));
    EXPECT_TRUE(physics.raycastAll({0, 0, 0}, {0, 1, 0}).empty());
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {1, 0, 0}, 1.4f)) << "ends short of the mesh";
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 0})) << "no direction";
}

struct GroundCase {
    const char* name;
    // Puts one collider, and if needed a transform, on the bare object the test passes in.
    void (*make)(GameObject&);
    glm::vec3 probe;  // x and z of a ray straight down
    float surface;    // expected height of the hit
};

void scaledBox(GameObject& o) {
    o.transform().setPosition({0, 1, 0});
    o.transform().setLocalScale({2, 0.5f, 2});
    // The scaled centre is 1 + 1 * 0.5 = 1.5 and the scaled height 2 * 0.5 = 1. The scaled half
    // width is 1, so the probe at x 0.9 hits only if the width is scaled too; unscaled it would
    // end at 0.5.
    o.addComponent<BoxCollider>(glm::vec3(1, 2, 1), glm::vec3(0, 1, 0));  // spans 1..2 once scaled
}
void scaledSphere(GameObject& o) {
    o.transform().setLocalScale({1, 2, 1});  // the largest component scales the radius
    o.addComponent<SphereCollider>(0.5f);
}
// The height of 3 includes the round caps, which puts the top at 1.5; adding the radius on top of
// it would give 2.
void capsule(GameObject& o) { o.addComponent<CapsuleCollider>(0.5f, 3.0f); }
// The quad covers 5 to 15 in x and z at height 1. Its probe at (13, 8) is off centre, so a mesh
// left at the origin would be missed.
void meshQuad(GameObject& o) {
    o.transform().setPosition({10, 1, 10});
    o.addComponent<MeshCollider>(std::vector<glm::vec3>{{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}},
                                 std::vector<uint32_t>{0, 1, 2, 0, 2, 3});
}
// Heights are stored row by row, with columns along X and rows along Z. The two slopes differ so
// that swapped axes show: the probe's column 1.5 and row 0.5 add 0.75 + 0.5, while swapped they
// would add 0.25 + 1.5.
void slopedField(GameObject& o) {
    o.transform().setPosition({10, 2, 10});
    std::vector<float> h;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) h.push_back(0.5f * c + 1.0f * r);  // rises along X and faster along Z
    o.addComponent<HeightFieldCollider>(3, 3, std::move(h), glm::vec2(2, 2));
}

class PhysicsGroundShape : public PhysicsTest, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(PhysicsGroundShape, RayFromAboveMeetsTheSurfaceWhereTheTransformPutsIt) {
    GameObject& ground = world().createObject("ground");
    GetParam().make(ground);
    const glm::vec3 probe = GetParam().probe;
    auto hit = physics.raycast({probe.x, 50, probe.z}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, GetParam().surface, 2e-3f);
    EXPECT_EQ(hit->gameObject, &ground);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsGroundShape,
    ::testing::Values(GroundCase{"scaledBoxWithCentre", scaledBox, {0.9f, 0, 0}, 2.0f},
                      GroundCase{"scaledSphere", scaledSphere, {0, 0, 0}, 1.0f},
                      GroundCase{"capsule", capsule, {0, 0, 0}, 1.5f},
                      GroundCase{"meshQuad", meshQuad, {13, 0, 8}, 1.0f},
                      // column 1.5, row 0.5 of a field whose corner sits at (10, 2, 10)
                      GroundCase{"heightField", slopedField, {13, 0, 11}, 2.0f + 0.75f + 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, StaticColliderFollowsItsTransformAtTheNextStep) {
    GameObject& gate = box("gate", {0, 0, 0}, Motion::Static);
    ASSERT_TRUE(physics.raycast({0, 10, 0}, {0, -1, 0}));
    gate.transform().setPosition({4, 0, 0});
    simulate(1);
    // The old place must be empty after the step, which needs a scene without a floor under this
    // ray.
    EXPECT_FALSE(physics.raycast({0, 10, 0}, {0, -1, 0}));
    auto hit = physics.raycast({4, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 0.5f, 1e-3f);
    gate.transform().setLocalScale({1, 4, 1});
    simulate(1);
    hit = physics.raycast({4, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    // A Y scale of 4 stretches the half height from 0.5 to 2 around the unmoved centre.
    EXPECT_NEAR(hit->point.y, 2.0f, 1e-3f);
}

TEST_F(PhysicsTest, OverlapSphereFindsEachTouchingColliderOnceOnTheMask) {
    floor().setLayer(kGround);
    GameObject& a = box("a", {0, 0.5f, 0}, Motion::Static);
    GameObject& far = box("far", {5, 0.5f, 0}, Motion::Static);
    GameObject& zone = box("zone", {0, 1.5f, 0}, Motion::Static);
    zone.requireComponent<BoxCollider>().setTrigger(true);
    (void)far;
    // The sphere reaches from 0.4 to 1.6 and touches both `a` and the zone, but triggers are left
    // out by default. The floor's top at 0 is out of reach.
    auto found = physics.overlapSphere({0, 1, 0}, 0.6f);
    std::set<Collider*> set(found.begin(), found.end());
    EXPECT_EQ(found.size(), set.size());
    EXPECT_EQ(set, (std::set<Collider*>{a.getComponent<Collider>()}));
    // Triggers are wanted here, yet the sphere ends at 0.7 and the zone begins at 1, so only the
    // box and the floor count.
    found = physics.overlapSphere({0, 0.2f, 0}, 0.5f, LayerMask::all(), true);
    set = std::set<Collider*>(found.begin(), found.end());
    EXPECT_EQ(set, (std::set<Collider*>{a.getComponent<Collider>(), world().find("floor")->getComponent<Collider>()}));
    // This sphere touches `a` and the zone, both on the masked-out layer 0, and stops at 0.6,
    // above the floor.
    found = physics.overlapSphere({0, 1.1f, 0}, 0.5f, ~LayerMask::layer(0), true);
    EXPECT_TRUE(found.empty());
}

TEST_F(PhysicsTest, LayerMatrixDecidesWhichBodiesCollide) {
    Layers::define(kGround, "Ground");
    Layers::define(kProps, "Props");
    floor().setLayer(kGround);
    GameObject& ghost = box("ghost", {0, 1, 0});
    ghost.setLayer(kProps);
    GameObject& solid = box("solid", {3, 1, 0});
    // Only the Ground and Props pair is switched off, so the solid box, still on the default
    // layer, keeps landing on the floor.
    Layers::setCollision(kGround, kProps, false);
    simulate(60);
    EXPECT_LT(ghost.transform().position().y, -1.0f) << "fell through the floor";
    EXPECT_NEAR(solid.transform().position().y, 0.5f, 0.02f);
    // The exact list also proves that the ghost raised no contact event on its way through.
    EXPECT_EQ(events, (std::vector<std::string>{"floor.enter(solid)", "solid.enter(floor)"}));
    // Moving the solid box to the props layer at run time drops it too.
    solid.setLayer(kProps);
    simulate(60);
    EXPECT_LT(solid.transform().position().y, -1.0f);
    // Layer names resolve into masks; bad names and indices are refused.
    EXPECT_EQ(LayerMask::of({"Default", "Ground"}).value(), 1u | (1u << kGround));
    EXPECT_THROW(LayerMask::of({"Nope"}), std::invalid_argument);
    // A mask has 32 bits, so 31 is the last usable index. The next line fails for another reason:
    // the name already belongs to layer 8.
    EXPECT_THROW(Layers::define(32, "Far"), std::out_of_range);
    EXPECT_THROW(Layers::define(10, "Ground"), std::invalid_argument);
    EXPECT_EQ(Layers::index("Props"), kProps);
    // An unknown name gives -1 here, whereas LayerMask::of throws.
    EXPECT_EQ(Layers::index("Nope"), -1);
}

struct PushCase {
    const char* name;
    ForceMode mode;
    float velocityAfter;  // of a 2 kg body pushed with 10 along X, after one step
};

class PhysicsPush : public PhysicsTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(PhysicsPush, ForceModesScaleByMassAndStepAsDocumented) {
    // Pushed in the frame it is made, as a fired projectile is.
    GameObject& puck = box("puck", {0, 10, 0});
    body(puck).setMass(2);
    body(puck).setUseGravity(false);
    // The default angular drag would slow the spin during the two extra steps and break the last
    // check.
    body(puck).setAngularDrag(0);
    body(puck).addForce({10, 0, 0}, GetParam().mode);
    body(puck).addTorque({0, 10, 0}, GetParam().mode);
    simulate(1);
    EXPECT_NEAR(body(puck).velocity().x, GetParam().velocityAfter, 1e-4f);
    const float spin = body(puck).angularVelocity().y;
    // The size of the spin depends on the box's inertia, so only its sign is checked, and later
    // that it stays the same.
    EXPECT_GT(spin, 0.0f);
    simulate(2);  // a push lasts one step only
    EXPECT_NEAR(body(puck).velocity().x, GetParam().velocityAfter, 1e-4f);
    EXPECT_NEAR(body(puck).angularVelocity().y, spin, 1e-3f);
}

// Force and Impulse divide by the 2 kg mass, Force and Acceleration multiply by the 0.02 s step.
// The push of 10 thus gives 0.1, 0.2, 5 and 10.
INSTANTIATE_TEST_SUITE_P(Physics, PhysicsPush,
                         ::testing::Values(PushCase{"force", ForceMode::Force, 10 / 2.0f * 0.02f},
                                           PushCase{"acceleration", ForceMode::Acceleration, 10 * 0.02f},
                                           PushCase{"impulse", ForceMode::Impulse, 10 / 2.0f},
                                           PushCase{"velocityChange", ForceMode::VelocityChange, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, RotationLocksKeepACarFromRolling) {
    GameObject& car = box("car", {0, 10, 0});
    body(car).setUseGravity(false);
    // X and Z are locked and Y stays free, so the equal torque on all three axes may only turn the
    // car about its upright axis.
    body(car).setRotationLocks({true, false, true});
    body(car).addTorque({90, 90, 90}, ForceMode::VelocityChange);
    simulate(10);
    const glm::vec3 w = body(car).angularVelocity();
    EXPECT_EQ(w.x, 0.0f);
    EXPECT_EQ(w.z, 0.0f);
    // Every step divides the spin by 1 + 0.05 * 0.02 = 1.001, which leaves about 89.1 of 90 after
    // ten steps.
    EXPECT_NEAR(w.y, 90.0f * std::pow(1.0f / (1.0f + 0.05f * 0.02f), 10.0f), 0.05f) << "angular drag 0.05";
    // Ten steps last 0.2 s, so the yaw is about 18 degrees; the tolerance covers the 0.1 or so
    // that drag takes away.
    EXPECT_NEAR(yawOf(car.transform().rotation()), 90.0f * 0.2f, 0.2f);
    EXPECT_NEAR(car.transform().up().y, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace rm::test
