// Lifecycle order of components: creation, activation, removal, creation during a frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/math/space.h"
#include "tests/support/engine_fixture.h"

namespace rm::test {
namespace {

// Shared by every test in this file that uses Recorder. Each of them clears it first, since
// entries from an earlier test, including its teardown, may still be there.
std::vector<std::string> journal;

// Writes "tag.hook" to the journal for each hook that runs. The two repeating hooks are noted only
// the first time, so the expected steps do not depend on how many frames or physics steps a case
// runs.
class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void fixedUpdate() override { if (!fixedSeen_) { fixedSeen_ = true; note("fixedUpdate"); } }
    void update() override { if (!updateSeen_) { updateSeen_ = true; note("update"); } }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

private:
    void note(const char* hook) { journal.push_back(tag_ + "." + hook); }
    std::string tag_;
    bool fixedSeen_ = false;
    bool updateSeen_ = false;
};

using Steps = std::vector<std::string>;

struct LifecycleCase {
    const char* name;
    // The second argument is the test's own null pointer, which the case fills with its main
    // object. A case may clear the journal midway, so that the expected steps cover only what
    // follows.
    std::function<void(World&, GameObject*&)> act;  // runs before or between frames
    Steps expected;
};

class LifecycleTest : public EngineFixture, public ::testing::WithParamInterface<LifecycleCase> {};

TEST_P(LifecycleTest, HooksRunInOrder) {
    journal.clear();
    GameObject* obj = nullptr;
    GetParam().act(world(), obj);
    // The whole journal is compared, so a hook that runs too often or too early fails as surely as
    // a missing one.
    EXPECT_EQ(journal, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LifecycleTest,
    ::testing::Values(
        LifecycleCase{"created_active",
                      [](World& w, GameObject*& o) {
                          o = &w.createObject("a");
                          o->addComponent<Recorder>("a");
                          // The second frame would expose a start that is repeated, since start is
                          // noted every time it runs.
                          w.engine().runFrames(2);
                      },
                      {"a.awake", "a.onEnable", "a.start", "a.fixedUpdate", "a.update"}},
        LifecycleCase{"created_inactive_then_activated",
                      [](World& w, GameObject*& o) {
                          o = &w.createObject("a");
                          // The object must be inactive before the component is added, or awake
                          // and onEnable would run at once.
                          o->setActive(false);
                          o->addComponent<Recorder>("a");
                          w.engine().runFrames(3);
                          // The marker comes first in the expected steps, which proves that three
                          // frames on an inactive object ran no hook, not even awake.
                          journal.push_back("activate");
                          o->setActive(true);
                          w.engine().runFrames(1);
                      },
                      {"activate", "a.awake", "a.onEnable", "a.start", "a.fixedUpdate", "a.update"}},
        LifecycleCase{"deactivated_parent_disables_children_first",
                      [](World& w, GameObject*& o) {
                          o = &w.createObject("p");
                          // The parent gets its recorder before the child exists, so the expected
                          // child-first order cannot come from the order of creation.
                          o->addComponent<Recorder>("p");
                          GameObject& c = w.createObject("c", o);
                          c.addComponent<Recorder>("c");
                          w.engine().runFrames(1);
                          // Drops the start-up hooks, so only the effects of the deactivation are
                          // compared.
                          journal.clear();
                          o->setActive(false);
                          w.engine().runFrames(2);
                      },
                      {"c.onDisable", "p.onDisable"}},
        LifecycleCase{"removed_at_end_of_frame",
                      [](World& w, GameObject*& o) {
                          o = &w.createObject("a");
                          o->addComponent<Recorder>("a");
                          w.engine().runFrames(1);
                          journal.clear();
                          w.destroy(*o);
                          // The marker lands before onDisable and onDestroy, which shows that
                          // destroy() only requests the removal and the frame carries it out.
                          journal.push_back("requested");
                          w.engine().runFrames(1);
                          EXPECT_EQ(w.find("a"), nullptr);
                      },
                      {"requested", "a.onDisable", "a.onDestroy"}},
        LifecycleCase{"built_scene_wakes_after_whole_build",
                      [](World& w, GameObject*& o) {
                          // Between beginBuild() and endBuild() components are added without
                          // waking. Afterwards each object gets awake and onEnable before the next
                          // one has its turn, and start is absent because no frame runs.
                          w.beginBuild();
                          o = &w.createObject("a");
                          o->addComponent<Recorder>("a");
                          journal.push_back("built a");
                          w.createObject("b").addComponent<Recorder>("b");
                          journal.push_back("built b");
                          w.endBuild();
                      },
                      {"built a", "built b", "a.awake", "a.onEnable", "b.awake", "b.onEnable"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A component created during another's frame step starts in the next frame, before that frame's
// physics and frame steps, and never runs a step in the frame it was made.
class Spawner : public Component {
public:
    void update() override {
        // Without this flag every frame would make another child, and the second frame's journal
        // would hold more than one.
        if (spawned) return;
        spawned = true;
        journal.push_back("spawn");
        world().createObject("child").addComponent<Recorder>("child");
    }
    bool spawned = false;
};

TEST_F(EngineFixture, ComponentCreatedDuringUpdateStartsNextFrame) {
    journal.clear();
    world().createObject("spawner").addComponent<Spawner>();
    frames(1);
    // The child wakes inside the spawner's step, but its start and its own steps are held back
    // although the frame is still running.
    EXPECT_EQ(journal, (Steps{"spawn", "child.awake", "child.onEnable"}));
    frames(1);
    EXPECT_EQ(journal, (Steps{"spawn", "child.awake", "child.onEnable", "child.start",
                              "child.fixedUpdate", "child.update"}));
}

// The world stops calling frame hooks a class leaves at their defaults: the ones it overrides
// must still run every time, whichever of the others it leaves alone.
struct HookCounts {
    // Held by the test and shared with a component by reference, so the counters must stay alive
    // as long as frames run.
    int fixed = 0, update = 0, late = 0;
};
// Overrides all three frame hooks and serves as the yardstick for the three classes below, each of
// which overrides a single one.
class EveryHook : public Component {
public:
    explicit EveryHook(HookCounts& n) : n_(n) {}
    void fixedUpdate() override { ++n_.fixed; }
    void update() override { ++n_.update; }
    void lateUpdate() override { ++n_.late; }
    HookCounts& n_;
};
class FixedOnly : public Component {
public:
    explicit FixedOnly(HookCounts& n) : n_(n) {}
    void fixedUpdate() override { ++n_.fixed; }
    HookCounts& n_;
};
class UpdateOnly : public Component {
public:
    explicit UpdateOnly(HookCounts& n) : n_(n) {}
    void update() override { ++n_.update; }
    HookCounts& n_;
};
class LateOnly : public Component {
public:
    explicit LateOnly(HookCounts& n) : n_(n) {}
    void lateUpdate() override { ++n_.late; }
    HookCounts& n_;
};

TEST_F(EngineFixture, OverriddenFrameHooksRunEveryTimeBesideDefaultOnes) {
    HookCounts all, fixed, update, late;
    GameObject& o = world().createObject("o");
    // All four components sit on one object, so a hook skipped for one class must still reach its
    // neighbours.
    o.addComponent<FixedOnly>(fixed);
    o.addComponent<UpdateOnly>(update);
    o.addComponent<LateOnly>(late);
    o.addComponent<EveryHook>(all);
    frames(5);
    // The number of physics steps in five frames is not assumed. Without this check the comparison
    // with the fixed-only component would also pass at zero for both.
    ASSERT_GT(all.fixed, 0);
    EXPECT_EQ(all.update, 5);
    EXPECT_EQ(all.late, 5);
    EXPECT_EQ(fixed.fixed, all.fixed);
    EXPECT_EQ(update.update, 5);
    EXPECT_EQ(late.late, 5);
}

TEST_F(EngineFixture, InactiveObjectsRunNoHooksAndFindSkipsThem) {
    journal.clear();
    GameObject& parent = world().createObject("parent");
    parent.setTag("Tagged");
    GameObject& child = world().createObject("child", &parent);
    child.addComponent<Recorder>("child");
    parent.setActive(false);
    // Adding the component and then deactivating the parent have already written entries, which
    // must go so that the check sees only the three frames.
    journal.clear();
    frames(3);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(world().find("child"), nullptr);
    EXPECT_EQ(world().findWithTag("Tagged"), nullptr);
    EXPECT_EQ(world().findIncludingInactive("child"), &child);
    // The child was never switched off itself: its own flag stays true while the inactive parent
    // makes it inactive in the hierarchy.
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
}

// Tag searches go in creation order whatever order the tags were given in, follow a retag, and
// forget removed objects.
TEST_F(EngineFixture, TagSearchesKeepCreationOrderThroughRetagsAndRemovals) {
    GameObject& first = world().createObject("first");
    GameObject& second = world().createObject("second");
    GameObject& third = world().createObject("third");
    // Tags are given in the reverse of creation order, so a search that simply kept the order of
    // tagging would return third first.
    third.setTag("Player");
    second.setTag("Player");
    first.setTag("Player");
    EXPECT_EQ(world().findWithTag("Player"), &first);
    EXPECT_EQ(world().findAllWithTag("Player"), (std::vector<GameObject*>{&first, &second, &third}));
    first.setTag("Enemy");
    EXPECT_EQ(world().findWithTag("Player"), &second);
    EXPECT_EQ(world().findWithTag("Enemy"), &first);
    world().destroy(second);
    // The removal happens in the frame, so one has to run before the search can be expected to
    // skip the object.
    frames(1);
    // First is now an Enemy and second is gone, which leaves third as the only match.
    EXPECT_EQ(world().findWithTag("Player"), &third);
    third.setTag(kUntagged);
    EXPECT_EQ(world().findWithTag("Player"), nullptr);
    const std::vector<GameObject*> untagged = world().findAllWithTag(kUntagged);
    // Only membership is checked, so other untagged objects in the world do not matter.
    EXPECT_NE(std::find(untagged.begin(), untagged.end(), &third), untagged.end())
        << "the default tag is searched over every object";
}

TEST_F(EngineFixture, DelayedRemovalWaitsForGameTime) {
    GameObject& o = world().createObject("later");
    world().destroy(o, 0.5);
    // A frame is 0.02 s of game time, so 24 of them stop one frame short of the 0.5 s delay.
    frames(24);  // 0.48 s
    EXPECT_NE(world().find("later"), nullptr);
    engine().time().timeScale = 0;
    // Fifty frames would be a full second at normal speed, well past the delay, but with the time
    // scale at 0 none of it counts.
    frames(50);
    EXPECT_NE(world().find("later"), nullptr) << "removal delay counts game time";
    engine().time().timeScale = 1;
    // This single frame brings game time from 0.48 s to 0.50 s, so the earlier count was kept
    // through the freeze and not restarted.
    frames(1);
    EXPECT_EQ(world().find("later"), nullptr);
}

TEST_F(EngineFixture, RefsToRemovedObjectsThrowNamingTheField) {
    GameObject& o = world().createObject("target");
    // The name given here is what the exception later reports as its field, so a failure can be
    // traced to the reference that was empty.
    Ref<GameObject> target("target");
    target = o;
    EXPECT_TRUE(target.valid());
    world().destroy(o);
    frames(1);
    EXPECT_FALSE(target.valid());
    try {
        (void)target->name();
        // Reached only if using the dead reference did not throw.
        FAIL() << "expected MissingReference";
    } catch (const MissingReference& e) {
        EXPECT_EQ(e.field(), "target");
    }
    // The slot is reused by a new object; the old handle must still read as removed.
    world().createObject("newcomer");
    // A handle carries a generation beside its slot, and the generation no longer matches once the
    // slot is given to another object.
    EXPECT_FALSE(target.valid());
}

TEST_F(EngineFixture, TemplatesBuildAtPoseAndWakeAfterwards) {
    journal.clear();
    // The template knows nothing of the pose: it builds the object and returns its root, and
    // instantiate() applies position and rotation to that.
    Template bullet = [](World& w) -> GameObject& {
        GameObject& root = w.createObject("bullet");
        root.addComponent<Recorder>("bullet");
        journal.push_back("built");
        return root;
    };
    GameObject& copy = world().instantiate(bullet, {1, 2, 3}, eulerToQuat({0, 90, 0}));
    // "built" comes first although the component was added before it, so instantiate() holds back
    // awake until the template has returned.
    EXPECT_EQ(journal, (Steps{"built", "bullet.awake", "bullet.onEnable"}));
    EXPECT_NEAR(copy.transform().position().y, 2.0f, 1e-5);
    // A turn of 90 degrees about the y axis points forward along +x, so its x component is 1.
    EXPECT_NEAR(copy.transform().forward().x, 1.0f, 1e-5);
}

}  // namespace
}  // namespace rm::test
