// Contact and trigger events: which pairs raise them, in what order, how often, what they carry,
// and that handlers can fail or remove objects without hurting anyone else.
#include <gtest/gtest.h>

#include <set>
#include <btBulletDynamicsCommon.h>

#include <stdexcept>

#include "engine/math/space.h"
#include "tests/engine/physics/physics_fixture.h"

namespace rm::test {
namespace {

using Log = std::vector<std::string>;

// Within a pair the older object hears first, which is why floor comes before a, and k before b. A
// fall of 1 unit takes about 0.45 s, or 23 steps of 0.02 s, so 100 steps leave time to settle.
TEST_F(PhysicsTest, EntersComeOncePerPairInCreationOrderAndNeverForKinematicOnStatic) {
    floor();
    box("a", {0, 1.5f, 0});                        // dynamic onto static
    box("k", {5, 0.5f, 0}, Motion::Kinematic);     // kinematic resting on static: silent
    box("b", {5, 2.5f, 0});                        // dynamic onto kinematic
    simulate(100);
    // Both drops are 1 unit, so both land in the same step: the older pair goes first.
    EXPECT_EQ(events, (Log{"floor.enter(a)", "a.enter(floor)", "k.enter(b)", "b.enter(k)"}));
    // Centres rest half a box above their support: a at 0 + 0.5 on the floor, b at 1 + 0.5 on top
    // of k. The tolerance for k is far tighter because a kinematic body must not give way when b
    // lands on it.
    EXPECT_NEAR(world().find("a")->transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(world().find("b")->transform().position().y, 1.5f, 0.02f);
    EXPECT_NEAR(world().find("k")->transform().position().y, 0.5f, 1e-6f);
}

TEST_F(PhysicsTest, PairThatSeparatesAndTouchesAgainEntersAgain) {
    floor().setTag("Street");
    GameObject& hop = box("hop", {0, 0.5f, 0});
    simulate(50);  // resting for a second raises nothing more than the first touch
    ASSERT_EQ(events, (Log{"floor.enter(hop)", "hop.enter(floor)"}));
    // Leaving at 5 units/s gives a flight of 2 * 5 / 9.81 = 1.02 s, about 51 steps, so the 100
    // steps below cover both the hop and the landing.
    body(hop).addForce({0, 5, 0}, ForceMode::VelocityChange);
    simulate(100);
    EXPECT_EQ(events, (Log{"floor.enter(hop)", "hop.enter(floor)", "floor.enter(hop)", "hop.enter(floor)"}));
    // The landing is seen from both sides: the other's velocity relative to the receiver's.
    EXPECT_GT(recorder(hop).relativeVelocity.y, 3.0f);
    // The floor stands still and hop lands at about -5, so hop records 0 - (-5) = +5 and the floor
    // records -5. The bound of 3 leaves room for step error.
    EXPECT_LT(recorder(*world().find("floor")).relativeVelocity.y, -3.0f);
    EXPECT_EQ(recorder(*world().find("floor")).otherBody, &body(hop));
    // The floor has a collider but no rigid body, so there is no body to report; its tag still
    // arrives.
    EXPECT_EQ(recorder(hop).otherBody, nullptr);
    EXPECT_EQ(recorder(hop).otherTag, "Street");
}

TEST_F(PhysicsTest, TriggerEntriesComeOncePerEntryForDynamicAndKinematicBodies) {
    floor();
    // Turned 45 degrees, so its bounding box reaches well beyond the volume itself.
    GameObject& zone = box("zone", {0, 2, 0}, Motion::Static, glm::vec3(2));  // spans y 1..3
    // The half width is 1, so the turned box reaches 1.414 along x and z in its bounds, while its
    // faces stay 1 from the centre.
    zone.transform().setEulerAngles({0, 45, 0});
    zone.requireComponent<BoxCollider>().setTrigger(true);
    ball("ball", {0, 4, 0});
    simulate(100);  // falls through the zone without slowing and comes to rest on the floor
    // The ball enters the zone on its way down and lands later, so the trigger pair comes first.
    // Leaving the zone adds no entry to this list.
    EXPECT_EQ(events, (Log{"zone.trigger(ball)", "ball.trigger(zone)", "floor.enter(ball)", "ball.enter(floor)"}));
    EXPECT_NEAR(world().find("ball")->transform().position().y, 0.25f, 0.02f);

    events.clear();
    GameObject& door = box("door", {6, 2, 6}, Motion::Kinematic, glm::vec3(0.5f));
    auto slide = [&](glm::vec3 to) {
        const glm::vec3 from = door.transform().position();
        for (int i = 1; i <= 20; ++i) {
            // Each pose is mixed from the fixed start, so rounding does not build up and the last
            // one lands exactly on the target. One step per pose lets the simulation see the door
            // along the way, not just at the end.
            door.transform().setPosition(glm::mix(from, to, static_cast<float>(i) / 20.0f));
            simulate(1);
        }
    };
    slide({0, 2, 0});  // in, and a while inside
    simulate(20);
    slide({1.2f, 2, 1.2f});  // out of the volume, though still inside its bounding box
    // The point is 1.2 * 1.414 = 1.697 from the zone's axis, so 0.697 beyond its face and out of
    // reach of the 0.3 sphere. The door's nearest corner, at (0.95, 0.95), is 1.34 out: clear of
    // the volume, yet within the 1.414 bounds. An overlap test on bounds alone would miss the
    // exit, and with it the second entry.
    ASSERT_EQ(physics.overlapSphere({1.2f, 2, 1.2f}, 0.3f, LayerMask::all(), true),
              std::vector<Collider*>{door.getComponent<Collider>()});
    slide({0, 2, 0});  // in again
    EXPECT_EQ(events, (Log{"zone.trigger(door)", "door.trigger(zone)", "zone.trigger(door)", "door.trigger(zone)"}));
}

TEST_F(PhysicsTest, DynamicBodyWritesItsWorldPoseUnderAParentAndGameCodeCanTeleportIt) {
    floor();
    GameObject& rig = world().createObject("rig");
    rig.transform().setPosition({10, 2, 0});
    rig.transform().setEulerAngles({0, 90, 0});
    GameObject& crate = world().createObject("crate", &rig);
    // The crate starts at world (10, 3, 0) with the rig's yaw of 90. The simulation works in world
    // space, so its result has to be turned back into a local pose under the rig, and the rig
    // itself must stay put.
    crate.transform().setLocalPosition({0, 1, 0});
    crate.addComponent<BoxCollider>();
    crate.addComponent<RigidBody>();
    crate.addComponent<Recorder>(events);
    simulate(100);
    EXPECT_EQ(rig.transform().position(), glm::vec3(10, 2, 0));
    EXPECT_LT(glm::length(crate.transform().position() - glm::vec3(10, 0.5f, 0)), 0.02f);
    EXPECT_NEAR(yawOf(crate.transform().rotation()), 90.0f, 0.5f);

    // Setting the transform moves the body there; the simulation carries on from the new place.
    crate.transform().setPosition({10, 4, 3});
    // One step of falling from rest covers 9.81 * 0.02 * 0.02 = 0.004 units, well inside the
    // tolerance, so this checks the teleport rather than the fall.
    simulate(1);
    EXPECT_NEAR(crate.transform().position().y, 4.0f, 0.02f);
    EXPECT_NEAR(crate.transform().position().z, 3.0f, 1e-3f);
    simulate(100);
    EXPECT_LT(glm::length(crate.transform().position() - glm::vec3(10, 0.5f, 3)), 0.02f);
    // The teleport lifted the crate off the floor, which ended the first contact; the second
    // landing is therefore a new enter.
    EXPECT_EQ(events, (Log{"floor.enter(crate)", "crate.enter(floor)", "floor.enter(crate)", "crate.enter(floor)"}));
}

TEST_F(PhysicsTest, TriggerCarriedByABodySpeaksForThatBodyAndIgnoresIt) {
    floor();
    GameObject& car = box("car", {0, 0.5f, 0});
    // The sensor has no rigid body of its own, so its collider belongs to the car's body. It spans
    // y 1 to 3, directly above the car's roof at y 1.
    GameObject& sensor = world().createObject("sensor", &car);
    sensor.transform().setLocalPosition({0, 1.5f, 0});
    sensor.addComponent<BoxCollider>(glm::vec3(2)).setTrigger(true);
    simulate(20);
    EXPECT_EQ(events, (Log{"floor.enter(car)", "car.enter(floor)"})) << "no trigger on its own body";
    EXPECT_EQ(sensor.getComponent<Collider>()->attachedRigidBody(), &body(car));
    events.clear();
    ball("ball", {0, 4, 0});
    // The ball's underside starts at 3.75. It reaches the sensor's top at 3 after about 0.39 s (20
    // steps) and would reach the roof at 1 after about 0.75 s (37 steps), so 30 steps fall between
    // the two.
    simulate(30);  // into the sensor, not yet onto the car's roof
    // The two sides differ on purpose: the event is heard on the car, which owns the body, while
    // the ball is told of the very collider it entered.
    EXPECT_EQ(events, (Log{"car.trigger(ball)", "ball.trigger(sensor)"}));
}

struct RestCase {
    // Becomes the suffix of the test's name, so it must be unique and hold just letters, digits or
    // underscores, as gtest requires.
    const char* name;
    glm::vec3 euler;  // of the upper box
    float lowest;     // of its corners below its centre
    // Bounds on the number of contact points, both inclusive.
    size_t minPoints, maxPoints;
};

class PhysicsRestingContact : public PhysicsTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(PhysicsRestingContact, ReportsEveryPointOfTheFace) {
    const RestCase& c = GetParam();
    floor();
    // Placed 1 mm into the floor, so the first step is the contact.
    GameObject& top = box("top", {0, c.lowest - 0.001f, 0});
    top.transform().setEulerAngles(c.euler);
    simulate(1);
    // Later checks read the recorded contacts, which are there to look at once both enters have
    // come.
    ASSERT_EQ(events, (Log{"floor.enter(top)", "top.enter(floor)"}));
    const auto& contacts = recorder(top).contacts;
    EXPECT_GE(contacts.size(), c.minPoints);
    EXPECT_LE(contacts.size(), c.maxPoints);
    for (const ContactPoint& p : contacts) {
        EXPECT_NEAR(p.point.y, 0.0f, 0.01f);
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f) << "normal points from the floor to the box";
        EXPECT_LE(p.separation, 0.005f);
        EXPECT_EQ(p.thisCollider, top.getComponent<Collider>());
        EXPECT_EQ(p.otherCollider, world().find("floor")->getComponent<Collider>());
    }
    // The floor hears the same points with the normal turned round.
    const auto& seen = recorder(*world().find("floor")).contacts;
    // The sizes must match before seen[0] is read; with no points on either side that read would
    // be out of bounds.
    ASSERT_EQ(seen.size(), contacts.size());
    EXPECT_NEAR(seen[0].normal.y, -1.0f, 1e-3f);
}

// A turn about y keeps the lower face flat, so its four corners touch. A turn of 45 degrees about
// z stands the box on an edge, 0.5 * 1.41421 = 0.70711 below the centre, where two end points are
// enough to carry it.
INSTANTIATE_TEST_SUITE_P(Physics, PhysicsRestingContact,
                         ::testing::Values(RestCase{"flat", {0, 0, 0}, 0.5f, 4, 4},
                                           RestCase{"turned", {0, 30, 0}, 0.5f, 4, 4},
                                           RestCase{"onEdge", {0, 0, 45}, 0.70711f, 2, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, CompoundBodyReportsPointsOfAllItsColliders) {
    floor();
    GameObject& bench = world().createObject("bench");
    // The legs are 0.5 high, so their centres would rest at 0.25; the extra 1 mm of depth makes
    // them touch in the very first step.
    bench.transform().setPosition({0, 0.25f - 0.001f, 0});
    for (float x : {-1.0f, 1.0f}) {
        GameObject& leg = world().createObject(x < 0 ? "legL" : "legR", &bench);
        leg.transform().setLocalPosition({x, 0, 0});
        leg.addComponent<BoxCollider>(glm::vec3(0.5f));
    }
    // Added after the legs on purpose of the check below: a new body has to take in colliders that
    // its children already have.
    RigidBody& rb = bench.addComponent<RigidBody>();
    bench.addComponent<Recorder>(events);
    simulate(1);
    // The legs' object has no listener: the body's object hears for them.
    ASSERT_EQ(events, (Log{"floor.enter(bench)", "bench.enter(floor)"}));
    Collider* left = world().find("legL")->getComponent<Collider>();
    Collider* right = world().find("legR")->getComponent<Collider>();
    EXPECT_EQ(left->attachedRigidBody(), &rb);
    std::set<Collider*> touching;
    for (const ContactPoint& p : recorder(bench).contacts) touching.insert(p.thisCollider);
    EXPECT_EQ(touching, (std::set<Collider*>{left, right}));
    // Four corners for each of two legs. A Bullet manifold keeps at most four points, so this
    // count is reached by gathering the points of more than one manifold into a single event.
    EXPECT_EQ(recorder(bench).contacts.size(), 8u);
    std::set<Collider*> seenByFloor;
    for (const ContactPoint& p : recorder(*world().find("floor")).contacts) seenByFloor.insert(p.otherCollider);
    EXPECT_EQ(seenByFloor, touching);
    // The event names one collider although two touch. Which leg it is stays open, so either one
    // is accepted.
    Collider* named = recorder(*world().find("floor")).otherCollider;
    EXPECT_TRUE(named == left || named == right);
}

// A kinematic body driven through a crate pushes it along, unless its contacts push nothing: then
// it passes through, and both still hear the contact.
class PhysicsKinematicPusher : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PhysicsKinematicPusher, PushesADynamicBodyOnlyWithContactResponse) {
    const bool response = GetParam();
    floor();
    GameObject& crate = box("crate", {0, 0.5f, 0});
    GameObject& pusher = box("pusher", {-2, 0.5f, 0}, Motion::Kinematic, glm::vec3(0.5f, 1, 2));
    body(pusher).setContactResponse(response);
    // Lets the crate settle on the floor, so that its landing can be cleared and the events below
    // belong to the pusher.
    simulate(10);
    events.clear();
    for (int i = 0; i < 100; ++i) {  // 2 m/s for 2 s
        // 100 steps of 0.04 carry the pusher from -2 to 2. Its front face, 0.25 ahead of its
        // centre, meets the crate's side at -0.5 when it is at -0.75, after about 31 steps.
        pusher.transform().translate({0.04f, 0, 0}, Space::World);
        simulate(1);
    }
    EXPECT_NEAR(pusher.transform().position().x, 2.0f, 1e-3f);
    if (response) {
        // In contact the centres are 0.25 + 0.5 = 0.75 apart; 0.6 allows for some overlap while
        // pushing.
        EXPECT_GT(crate.transform().position().x, pusher.transform().position().x + 0.6f);
    } else {
        EXPECT_NEAR(crate.transform().position().x, 0.0f, 1e-3f);
        EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
    }
    // At least two, not exactly two: a crate being pushed may lose touch and enter again, so just
    // the first pair is fixed.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0], "crate.enter(pusher)");
    EXPECT_EQ(events[1], "pusher.enter(crate)");
}

INSTANTIATE_TEST_SUITE_P(Response, PhysicsKinematicPusher, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "pushes" : "passes_through"; });

TEST_F(PhysicsTest, BodyReleasedFromKinematicFallsFromWhereItIs) {
    floor();
    GameObject& lamp = box("lamp", {0, 5, 0}, Motion::Kinematic);
    simulate(20);
    EXPECT_EQ(lamp.transform().position(), glm::vec3(0, 5, 0));
    body(lamp).movePosition({3, 6, 0});
    simulate(1);
    // The move covered 3 units along x in one step, a speed of 150 units/s. That x is still 3
    // after the fall shows that the released body does not keep this speed.
    body(lamp).setKinematic(false);
    simulate(25);  // 0.5 s of free fall: 1.23 m
    const glm::vec3 p = lamp.transform().position();
    EXPECT_NEAR(p.x, 3.0f, 1e-3f);
    // Stepwise integration falls slightly further than the formula, 1.275 against 1.226 units over
    // 25 steps, which the tolerance of 0.1 covers.
    EXPECT_NEAR(p.y, 6.0f - 0.5f * 9.81f * 0.25f, 0.1f);
    EXPECT_LT(body(lamp).velocity().y, -4.5f);
    simulate(150);
    EXPECT_NEAR(lamp.transform().position().y, 0.5f, 0.05f);
    EXPECT_EQ(events, (Log{"floor.enter(lamp)", "lamp.enter(floor)"}));
}

struct CcdCase {
    bool ccd;
    bool passes;
};

class PhysicsFastBody : public PhysicsTest, public ::testing::WithParamInterface<CcdCase> {};

// The shot's centre stands at x 0, 6, 12 at the ends of steps, while the wall fills 4.95 to 5.05,
// so the two do not overlap at any of them. The case without continuous collision shows that the
// shot really does tunnel here; without it, the other case would prove little.
TEST_P(PhysicsFastBody, ContinuousCollisionStopsTunnellingThroughAThinWall) {
    box("wall", {5, 0, 0}, Motion::Static, glm::vec3(0.1f, 4, 4));
    GameObject& shot = ball("shot", {0, 0, 0}, 0.1f);
    body(shot).setUseGravity(false);
    body(shot).setContinuousCollision(GetParam().ccd);
    body(shot).setVelocity({300, 0, 0});  // 6 units a step
    simulate(10);
    const float x = shot.transform().position().x;
    if (GetParam().passes) {
        EXPECT_GT(x, 5.0f);
        EXPECT_TRUE(events.empty());
    } else {
        EXPECT_LT(x, 5.0f);
        EXPECT_EQ(events, (Log{"wall.enter(shot)", "shot.enter(wall)"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsFastBody, ::testing::Values(CcdCase{true, false}, CcdCase{false, true}),
                         [](const auto& info) { return std::string(info.param.ccd ? "on" : "off"); });

TEST_F(PhysicsTest, TimeScaleZeroFreezesTheSimulationAndResumeGoesOn) {
    floor();
    GameObject& drop = box("drop", {0, 3, 0});
    // Ten steps drop the box by about 0.2 units, so it is in mid-air and moving when time stops.
    simulate(10);
    const glm::vec3 held = drop.transform().position();
    const uint64_t steps = physics.stepCount();
    engine().time().timeScale = 0;
    simulate(100);
    // Exact equality is right here: no step runs at time scale 0, so nothing may write the
    // transform.
    EXPECT_EQ(drop.transform().position(), held);
    EXPECT_EQ(physics.stepCount(), steps);
    EXPECT_TRUE(events.empty());
    engine().time().timeScale = 1;
    simulate(100);
    EXPECT_NEAR(drop.transform().position().y, 0.5f, 0.02f);
    EXPECT_EQ(events, (Log{"floor.enter(drop)", "drop.enter(floor)"}));
}

class Thrower : public Component {
public:
    void onCollisionEnter(const Collision&) override { throw std::runtime_error("boom"); }
};

TEST_F(PhysicsTest, ThrowingHandlerFailsItsOwnCallOnly) {
    // Announces the error in advance, since the suite's error watch looks at errors. The exact
    // list at the end also checks that it is logged once.
    expectError("^Thrower.onCollisionEnter: boom$");
    GameObject& ground = world().createObject("ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>(glm::vec3(10, 1, 10));
    // Added before the recorder, so the throw comes first and the recorder's entry shows that the
    // remaining handlers on the same object still run.
    ground.addComponent<Thrower>();
    ground.addComponent<Recorder>(events);
    box("crate", {0, 0.6f, 0});
    simulate(20);
    EXPECT_EQ(events, (Log{"ground.enter(crate)", "crate.enter(ground)"}));
    EXPECT_EQ(log().texts(LogLevel::Error), (Log{"Thrower.onCollisionEnter: boom"}));
}

class SelfDestruct : public Component {
public:
    // Destroys the object while its own contact event is still being delivered, the hardest moment
    // for the event loop.
    void onCollisionEnter(const Collision&) override { world().destroy(gameObject()); }
};

TEST_F(PhysicsTest, ObjectRemovedByItsOwnHandlerLeavesTheWorldCleanly) {
    floor();
    // Puts the floor into the simulation before the objects are counted, so the count is a fair
    // base for the later comparison.
    simulate(1);
    const int before = physics.bulletWorld().getNumCollisionObjects();
    std::vector<GameObject*> shots;
    for (int i = 0; i < 3; ++i) {
        // The undersides start at 0.25, 0.75 and 1.25, so the balls land in different steps and
        // the order of events is fixed. At 1 unit apart with a radius of 0.25 they cannot touch
        // each other.
        GameObject& shot = ball("shot" + std::to_string(i), {static_cast<float>(i), 0.5f + 0.5f * i, 0});
        shot.addComponent<SelfDestruct>();
        shots.push_back(&shot);
    }
    simulate(60);
    // Each shot's listener ran before its own removal, and so did the floor's.
    EXPECT_EQ(events, (Log{"floor.enter(shot0)", "shot0.enter(floor)", "floor.enter(shot1)", "shot1.enter(floor)",
                           "floor.enter(shot2)", "shot2.enter(floor)"}));
    EXPECT_EQ(world().find("shot1"), nullptr);
    EXPECT_EQ(physics.bulletWorld().getNumCollisionObjects(), before);
    // Aims at the spot where shot1 landed; a collision object left behind there would be hit
    // before the floor.
    auto hit = physics.raycast({1, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject, world().find("floor"));

    // New bodies take the freed slots; nothing of the old pairs leaks into their events.
    events.clear();
    // Stands where shot1 was removed, so a stale pair would show up as a missing or extra enter.
    box("next", {1, 0.5f, 0});
    simulate(10);
    EXPECT_EQ(events, (Log{"floor.enter(next)", "next.enter(floor)"}));
    EXPECT_EQ(log().count(LogLevel::Error), 0u);
}

TEST_F(PhysicsTest, RemovingAChildColliderReshapesItsBody) {
    floor();
    GameObject& cart = world().createObject("cart");
    cart.transform().setPosition({0, 3, 0});
    // With rotation frozen the narrow stack cannot tip over, so the resting heights below depend
    // on the colliders alone.
    cart.addComponent<RigidBody>().setFreezeRotation(true);
    GameObject& hull = world().createObject("hull", &cart);
    hull.addComponent<BoxCollider>(glm::vec3(1));
    GameObject& keel = world().createObject("keel", &cart);
    keel.transform().setLocalPosition({0, -1, 0});
    keel.addComponent<BoxCollider>(glm::vec3(1));
    simulate(100);
    // The keel's underside is 1 + 0.5 below the cart's origin, hence 1.5; the hull's is 0.5 below
    // it.
    EXPECT_NEAR(cart.transform().position().y, 1.5f, 0.03f) << "rests on the keel";
    world().destroy(keel);
    // The cart must fall a further unit although it had already come to rest, so the body has to
    // be rebuilt and set moving again.
    simulate(100);
    EXPECT_NEAR(cart.transform().position().y, 0.5f, 0.03f) << "rests on the hull";
    // Disabling the body leaves its collider behind as a static one, where the body was.
    cart.requireComponent<RigidBody>().setEnabled(false);
    simulate(1);
    auto hit = physics.raycast({0, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject, &hull);
    EXPECT_EQ(hit->rigidbody, nullptr);
    // The hull is centred on the cart at 0.5, so its top face is at 1.0.
    EXPECT_NEAR(hit->point.y, 1.0f, 0.03f);
}

// Builds on EngineFixture rather than PhysicsTest, so that the test itself decides when the
// physics world is installed.
class PhysicsLateInstall : public EngineFixture {};

TEST_F(PhysicsLateInstall, BodiesMadeBeforeTheWorldExistsAreInertThenJoinIt) {
    GameObject& wall = world().createObject("wall");
    wall.addComponent<BoxCollider>(glm::vec3(1, 4, 4));
    GameObject& rock = world().createObject("rock");
    rock.transform().setPosition({-3, 0, 0});
    rock.addComponent<SphereCollider>(0.5f);
    RigidBody& rb = rock.addComponent<RigidBody>();
    rb.setUseGravity(false);
    // There is no simulation to take this yet; the component has to hold the value until the world
    // exists.
    rb.setVelocity({5, 0, 0});
    frames(10);
    EXPECT_EQ(rock.transform().position(), glm::vec3(-3, 0, 0));
    EXPECT_EQ(log().count(LogLevel::Error) + log().count(LogLevel::Warning), 0u);

    PhysicsWorld& physics = PhysicsWorld::install(engine());
    // Installing again returns the world that is already there instead of replacing it and losing
    // its bodies.
    EXPECT_EQ(&PhysicsWorld::install(engine()), &physics);
    EXPECT_EQ(&PhysicsWorld::of(engine()), &physics);
    // No frame has run since the install, so a hit here means the existing colliders joined at
    // once. The ray meets the rock at -3.5, before the wall.
    auto hit = physics.raycast({-10, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject, &rock);
    frames(10);
    // Ten frames at 5 units/s are 0.2 s, so the rock moves 1 unit, from -3 to -2.
    EXPECT_NEAR(rock.transform().position().x, -2.0f, 1e-3f) << "kept the velocity set before";
    frames(30);
    // The wall's near face is at -0.5 and the rock's radius is 0.5, so it stops at about -1.
    // Unhindered, 30 more frames would take it to 1.
    EXPECT_LT(rock.transform().position().x, -0.99f) << "stopped by the wall";
}

TEST(PhysicsService, MissingWorldIsReportedByName) {
    Engine engine;
    // Looking the service up must not create it; a bare engine gives an exception instead.
    EXPECT_THROW(PhysicsWorld::of(engine), MissingService);
}

}  // namespace
}  // namespace rm::test
