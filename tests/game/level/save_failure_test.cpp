// A disk that fills up in the middle of play: the level goes on exactly as with a working disk,
// memory keeps the progress, the player is told, and the next write saves it all.
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "game/enemies/enemy_robot_script.h"
#include "game/level/progress_keys.h"
#include "game/startup/save_notice.h"
#include "tests/engine/storage/fault_vfs.h"
#include "tests/support/game_fixture.h"

namespace rm::test {
namespace {

class SaveFailure : public GameFixture {
protected:
    void killEagle(const std::string& name) {
        object(name).requireComponent<EnemyRobotScript>().roboHealthbar->setFillAmount(0);
    }
    int onDisk(const std::string& k) { return SettingsStore::open(dataDir())->getInt(k, -1); }
    FullDisk disk_;
};

TEST_F(SaveFailure, AWinOnAFullDiskPlaysOutAndIsSavedByTheNextWrite) {
    expectError("^settings: progress could not be saved to .* \\(the disk is full\\)");
    installSaveNotice(engine());
    setKeyValue(keys::TotalCash, 400);
    startLevelPastOpening(1, 1);
    EXPECT_FALSE(active("noticePanel"));

    disk_.set(true);
    killEagle("Eagle1_1");
    killEagle("Eagle1_2");
    seconds(2.5);
    EXPECT_TRUE(log().contains(LogLevel::Error, "the disk is full"));
    EXPECT_EQ(EnemyRobotScript::enemyDead, 0) << "the win ran to its end";
    EXPECT_TRUE(active("WinPanel"));
    EXPECT_FALSE(active("TimeOverPanel"));
    EXPECT_FALSE(object("Eagle1_1").activeSelf()) << "dead eagles despawn";
    EXPECT_FALSE(object("Eagle1_2").activeSelf());
    EXPECT_EQ(key(keys::TotalCash), 600);
    EXPECT_EQ(key(keys::LevelCash), 200);
    EXPECT_EQ(key(keys::LevelOpen), 2);
    EXPECT_TRUE(active("noticePanel"));
    EXPECT_EQ(label("noticeText"), "Progress could not be saved: the disk is full");
    EXPECT_EQ(onDisk(keys::TotalCash), 400) << "what was on disk stays intact";
    EXPECT_EQ(onDisk(keys::LevelOpen), 1);

    // The time-over steps must not follow a won level.
    seconds(200);
    EXPECT_FALSE(active("TimeOverPanel"));

    disk_.set(false);
    tap("OnButtonNextLevel");
    frames(2);
    EXPECT_FALSE(active("noticePanel"));
    EXPECT_EQ(onDisk(keys::TotalCash), 600);
    EXPECT_EQ(onDisk(keys::LevelCash), 200);
    EXPECT_EQ(onDisk(keys::LevelOpen), 2);
    EXPECT_EQ(onDisk(keys::LevelNo), 2);
}

TEST_F(SaveFailure, ProgressSetWhileTheGameRunsSurvivesTheNextWin) {
    setKeyValue(keys::TotalCash, 1000);
    startLevelPastOpening(1, 1);
    SettingsStore::open(dataDir())->setInt(keys::TotalCash, 5000);  // `progress set` from a shell
    killEagle("Eagle1_1");
    killEagle("Eagle1_2");
    seconds(2.5);
    ASSERT_TRUE(active("WinPanel"));
    EXPECT_EQ(onDisk(keys::TotalCash), 5200);
    EXPECT_EQ(key(keys::TotalCash), 5200);
}

}  // namespace
}  // namespace rm::test
