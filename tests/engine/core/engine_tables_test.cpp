// Layer settings, object identities and creation order belong to the engine that runs: a new
// engine starts clean, and nothing kept from an engine that is gone passes for one of its own.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/physics/layers.h"

namespace rm::test {
namespace {

TEST(EngineTables, EachEngineStartsWithItsOwnLayersAndObjects) {
    Handle kept;
    {
        Engine first;
        Layers::define(5, "Water");
        Layers::setCollision(0, 5, false);
        kept = first.world().createObject("kept").handle();
        EXPECT_TRUE(ObjectTable::isAlive(kept));
    }
    EXPECT_FALSE(ObjectTable::isAlive(kept)) << "no engine runs";
    EXPECT_THROW(Layers::index("Water"), std::logic_error);

    Engine second;
    EXPECT_EQ(Layers::index("Water"), -1);
    EXPECT_TRUE(Layers::collides(0, 5));
    Handle fresh = second.world().createObject("fresh").handle();
    EXPECT_EQ(fresh.slot, kept.slot);
    EXPECT_EQ(fresh.generation, kept.generation) << "the same slot and generation in a new table";
    EXPECT_FALSE(ObjectTable::isAlive(kept)) << "a handle from a gone engine is never alive";
    EXPECT_TRUE(ObjectTable::isAlive(fresh));
    EXPECT_EQ(second.objects().nextOrder(), 1u);
}

TEST(EngineTables, AnEngineInsideAnotherHandsTheTablesBackWhenItGoes) {
    Engine outer;
    Layers::define(3, "Outer");
    {
        Engine inner;
        EXPECT_EQ(Engine::running(), &inner);
        EXPECT_EQ(Layers::index("Outer"), -1);
    }
    EXPECT_EQ(Engine::running(), &outer);
    EXPECT_EQ(Layers::index("Outer"), 3);
}

}  // namespace
}  // namespace rm::test
