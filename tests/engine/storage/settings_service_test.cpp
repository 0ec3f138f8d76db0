// The game's settings service. Its writes never wait for a lock held by another process: the
// frames keep coming, and the change lands once the lock is free, on top of the other process's
// own. A commit that failed otherwise (a full disk) is tried again at the next scene load.
#include <gtest/gtest.h>

#include "engine/storage/settings_service.h"
#include "engine/storage/settings_store.h"
#include "tests/engine/storage/fault_vfs.h"
#include "tests/engine/storage/lock_holder.h"
#include "tests/support/engine_fixture.h"

namespace rm::test {
namespace {

using Rows = std::vector<std::pair<std::string, int>>;

class SettingsService : public EngineFixture {
protected:
    SettingsStore& store() { return *store_; }
    std::string dbPath() const { return dataDir() + "/" + SettingsStore::kFileName; }
    void SetUp() override { store_ = &provideSettings(engine(), SettingsStore::open(dataDir())); }

    SettingsStore* store_ = nullptr;
};

TEST_F(SettingsService, AWriteNeverWaitsForAnotherProcessAndLandsOnceTheLockIsFree) {
    constexpr int kHeldFrames = 20;
    store().setInt("TotalCash", 100);
    store().setInt("Coins", 1);
    LockHolder other(dbPath(), "UPDATE settings SET value = 1000 WHERE key = 'TotalCash'", kHeldFrames);

    // The other process lets go only after kHeldFrames frames: a write that waited for the lock
    // would hold up the frame that sends them.
    store().setInt("XP", 5);
    store().addInt("Coins", 2);
    EXPECT_TRUE(store().waitingForLock());
    EXPECT_EQ(store().saveError(), "") << "a lock is not a failure";
    for (int frame = 0; frame < kHeldFrames; ++frame) {
        frames(1);  // each frame tries once more and finds the lock still held
        EXPECT_TRUE(store().hasPending());
        EXPECT_FALSE(other.released());
        other.tick();
    }
    ASSERT_TRUE(other.waitReleased());

    frames(1);  // the next frame's try finds the lock free
    EXPECT_FALSE(store().hasPending());
    EXPECT_FALSE(store().waitingForLock());
    EXPECT_EQ(store().getInt("TotalCash", 0), 1000) << "taken in, not overwritten";
    EXPECT_EQ(SettingsStore::open(dataDir())->all(), (Rows{{"Coins", 3}, {"TotalCash", 1000}, {"XP", 5}}));
}

TEST_F(SettingsService, AdditionsMadeWhileAnotherProcessAddsBothCount) {
    store().setInt("TotalCash", 100);
    LockHolder other(dbPath(), "UPDATE settings SET value = value + 200 WHERE key = 'TotalCash'", 1);
    store().addInt("TotalCash", 200);
    store().addInt("TotalCash", 50);
    EXPECT_EQ(store().getInt("TotalCash", 0), 350);
    other.tick();
    ASSERT_TRUE(other.waitReleased());
    EXPECT_TRUE(store().flush());
    EXPECT_EQ(store().getInt("TotalCash", 0), 550);
    EXPECT_EQ(SettingsStore::open(dataDir())->getInt("TotalCash", 0), 550);

    // A key set outright keeps its value whatever another process added meanwhile.
    LockHolder third(dbPath(), "UPDATE settings SET value = value + 1 WHERE key = 'TotalCash'", 1);
    store().addInt("TotalCash", 5);
    store().setInt("TotalCash", 7);
    third.tick();
    ASSERT_TRUE(third.waitReleased());
    EXPECT_TRUE(store().flush());
    EXPECT_EQ(SettingsStore::open(dataDir())->getInt("TotalCash", 0), 7);
}

TEST_F(SettingsService, ACommitThatFailedIsTriedAgainAtTheNextSceneLoad) {
    expectError("^settings: progress could not be saved to .* \\(the disk is full\\)");
    FullDisk disk;
    loadScene("Menu", [](Engine&) {});
    disk.set(true);
    store().setInt("Settings.MusicVolume", 40);
    EXPECT_EQ(store().saveError(), "the disk is full");
    disk.set(false);  // room again, and no other write follows
    frames(3);
    EXPECT_TRUE(store().hasPending()) << "a full disk is not tried every frame";
    engine().scenes().loadScene("Menu");
    frames(1);
    EXPECT_FALSE(store().hasPending());
    EXPECT_EQ(store().saveError(), "");
    EXPECT_EQ(SettingsStore::open(dataDir())->getInt("Settings.MusicVolume", 0), 40);
}

}  // namespace
}  // namespace rm::test
