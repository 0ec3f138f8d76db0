// Level files: every shipped level loads and differs, and a bad file names its field.
#include <gtest/gtest.h>

#include <set>

#include <cstdio>
#include <filesystem>

#include <sys/stat.h>
#include <fstream>

#include "engine/core/assets.h"
#include "game/level/level_catalog.h"
#include "game/level/level_layout.h"
#include "engine/ui/button.h"
#include "game/enemies/enemy_robot_script.h"
#include "game/level/game_play_controller.h"
#include "game/level/progress_keys.h"
#include "tests/support/game_fixture.h"

namespace rm::test {
namespace {

// $ROADMORPH_ASSETS set for the lifetime of the object, then unset again.
class AssetsOverride {
public:
    // The last setenv() argument lets this replace a value already in the environment. The
    // destructor removes the variable instead of putting an earlier value back, and the setting is
    // process-wide, so two of these objects must not overlap.
    explicit AssetsOverride(const std::string& dir) { setenv("ROADMORPH_ASSETS", dir.c_str(), 1); }
    ~AssetsOverride() { unsetenv("ROADMORPH_ASSETS"); }
};

// The object adds itself to the global log and takes itself out again in its destructor, so the
// log keeps no pointer to it once the test has ended.
class ScopedCapture : public CaptureSink {
public:
    ScopedCapture() { Log::instance().addSink(this); }
    ~ScopedCapture() override { Log::instance().removeSink(this); }
};

TEST(LevelLayout, EveryShippedLevelLoadsWithAStartPointAndItsEagles) {
    // Indexed by level - 1, so level 10 asks for 7. The comparison below is "at least": a level
    // may hold more eagles than this.
    const int totals[] = {2, 3, 3, 4, 4, 5, 5, 6, 6, 7};
    std::set<std::pair<float, float>> sizes;
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE(level);
        LevelLayout l = loadLevelLayout(level);
        EXPECT_FALSE(l.roads.empty());
        EXPECT_FALSE(l.buildings.empty());
        EXPECT_FALSE(l.lights.empty());
        EXPECT_GE(static_cast<int>(l.eagles.size()), totals[level - 1]);
        EXPECT_EQ(l.dusk, level == 3 || level == 4 || level == 7 || level == 8);
        // Sizes are gathered in a set, so equal ones collapse into one entry. Ten levels must
        // leave at least eight entries, which tolerates a couple of repeated sizes but not one map
        // used throughout.
        sizes.insert({l.size.x, l.size.y});
    }
    EXPECT_GE(sizes.size(), 8u) << "levels are different places";
}

// The message is searched for the expected text, so a case may leave out the file name or the end
// of the sentence where these do not matter.
struct BadFile {
    std::string json;
    const char* expected;  // fragment of the message
};

TEST(LevelLayout, BadFilesNameTheFileAndTheField) {
    // One entry here plus the 256 added by the loop makes 257, a single entry past the limit of
    // 256 that the lights case expects.
    std::string manyLights = "[0,0]";
    for (int i = 1; i < 257; ++i) manyLights += ",[0,0]";
    // The outer braces are left off so that a case can append one more field: "{" + good + the
    // field + "}". Everything in it is valid, which leaves the appended field as the only cause of
    // the error.
    const std::string good = R"("size":[100,100],"lighting":"day","start":{"position":[0,1,0]})";
    // Each case breaks one rule and expects the path of the offending value, with array indexes
    // counted from zero. Numbers too large for a double, such as 1e999, are reported at their own
    // field and not as a fault of the whole document. Positions are measured from the middle of
    // the map, not from a corner: with a size of 100, an x of 90 is already outside.
    const BadFile cases[] = {
        {"{", "level.json: document: not valid JSON"},
        {R"({"size":[1e999,100],"lighting":"day","start":{"position":[0,1,0]}})", "level.json: size[0]: not valid JSON"},
        {R"({"size":[100,100],"lighting":"day","start":{"position":[0,1,0]},"eagles":[{"path":[[0,1,0],[1e400,0,0]]}]})",
         "level.json: eagles[0].path[1][0]: not valid JSON"},
        {("{" + good + R"(,"eagels":[]})"), "level.json: eagels: is not a known field"},
        {("{" + good + R"(,"eagles":[{"path":[[0,10,0],[5,10,0]],"sped":5}]})"), "eagles[0].sped: is not a known field"},
        {R"({"size":[100,100],"lighting":"day","start":{"position":[0,1,0],"yaww":3}})", "start.yaww: is not a known field"},
        {("{" + good + R"(,"eagles":[{"path":[[0,10,0],[5,10,0]],"speed":5,"tag":")" + std::string(65, 't') + R"("}]})"),
         "eagles[0].tag: is longer than 64"},
        {("{" + good + R"(,"lights":[)" + manyLights + "]}"), "lights: holds 257 entries, at most 256"},
        {("{" + good + R"(,"roads":[)" + std::string(300000, ' ') + "]}"), "level.json: document: is longer than"},
        {"[]", "level.json: document: must be an object"},
        {R"({"lighting":"day","start":{"position":[0,1,0]}})", "level.json: size: is missing"},
        {R"({"size":[100],"lighting":"day","start":{"position":[0,1,0]}})", "size: must hold 2 numbers"},
        {R"({"size":[100,100],"lighting":"noon","start":{"position":[0,1,0]}})", "lighting: must be \"day\" or \"dusk\""},
        {R"({"size":[100,100],"lighting":"day","start":{"position":[90,1,0]}})", "start.position: lies outside"},
        {R"({"size":[100,100],"lighting":"day","start":{"position":[0,-1000,0]}})", "start.position: lies outside the world's height"},
        {("{" + good + R"(,"eagles":[{"path":[[0,10,0],[0,10,70]],"speed":5}]})"), "eagles[0].path[1]: lies outside the level's size"},
        {("{" + good + R"(,"sharks":[{"path":[[0,-30,0],[5,0,0]],"speed":5}]})"), "sharks[0].path[0]: lies outside the world's height"},
        {("{" + good + R"(,"lights":[[0,0],[0,-51]]})"), "lights[1]: lies outside the level's size"},
        {("{" + good + R"(,"roads":[{"from":[0,0],"to":[500,0]}]})"), "roads[0].to: lies outside the level's size"},
        {("{" + good + R"(,"roads":[{"from":[0,0],"to":["x",0]}]})"), "roads[0].to[0]: must be a number"},
        {("{" + good + R"(,"eagles":[{"path":[[0,10,0]],"speed":5}]})"), "eagles[0].path: needs at least two"},
        {("{" + good + R"(,"buildings":[{"center":[0,0],"size":[5,-1,5]}]})"), "buildings[0].size[1]: must be between"},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            parseLevelLayout(c.json, "level.json");
            // Reached only if parsing returns normally. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const LevelFileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

// A copy of the shipped assets with some level files spoilt, chosen through $ROADMORPH_ASSETS.
class SpoiltAssets {
public:
    // The copy goes into the temporary directory, so spoiling a level never touches the shipped
    // files. The override is already set at this point, but the files must be copied before
    // anything loads a level.
    SpoiltAssets() : env_(dir_.path()) {
        std::filesystem::copy(ROADMORPH_ASSET_DIR, dir_.path(), std::filesystem::copy_options::recursive);
    }
    // The stream is a temporary, closed at the end of the statement, so the whole text is on disk
    // before the next line of a test runs.
    void spoil(int level, const std::string& text) { std::ofstream(path(level), std::ios::trunc) << text; }
    std::string path(int level) const {
        char name[32];
        // Levels are padded to two digits: 2 gives "/levels/level02.json" and 10 gives
        // "/levels/level10.json".
        std::snprintf(name, sizeof name, "/levels/level%02d.json", level);
        return dir_.path() + name;
    }

private:
    // The order of these two members matters: env_ is built from dir_'s path, so dir_ must come
    // first. Destruction runs in reverse, so the variable is unset before the directory object
    // goes.
    TempDir dir_;
    AssetsOverride env_;
};

class SpoiltLevels : public ::testing::Test, public SpoiltAssets {
protected:
    // Members are built after the base classes, so capturing starts with the spoilt copy already
    // in place and ends before that copy is torn down.
    ScopedCapture log_;
};

TEST_F(SpoiltLevels, ABadLevelIsUnavailableWithItsReasonAndTheOthersStayPlayable) {
    test::ExpectedErrorsCheck check;
    test::expectError("^level 2 is unavailable: ");
    test::expectError("^level 5 is unavailable: ");
    test::expectError("^level 7 is unavailable: .*: cannot be read: is not a regular file");
    test::expectError("^level 8 is unavailable: .*: cannot be read: is not a regular file");
    // Level 2 needs three kills but has two enemies; level 5 has a number past any double. Level
    // 7 is a FIFO (reading it would wait for ever) and level 8 a link to an endless device.
    std::filesystem::remove(path(7));
    // mkfifo() fails if the path exists, hence the removal just before it. The assertion stops the
    // test here, since the later checks on level 7 would mean nothing without the FIFO.
    ASSERT_EQ(::mkfifo(path(7).c_str(), 0644), 0);
    std::filesystem::remove(path(8));
    std::filesystem::create_symlink("/dev/zero", path(8));
    spoil(2, R"({"size":[100,100],"lighting":"day","start":{"position":[0,1,0]},
                 "eagles":[{"path":[[0,10,0],[5,10,0]],"speed":5},{"path":[[0,10,9],[5,10,9]],"speed":5}]})");
    spoil(5, R"({"size":[1e999,100]})");
    // All spoiling has to be done before this call: later calls return the same catalogue and
    // would not see a changed file.
    const LevelCatalog& catalog = LevelCatalog::shipped();
    EXPECT_FALSE(catalog.available(2));
    EXPECT_NE(catalog.error(2).find(path(2) + ": eagles, sharks, monsters: 2 enemies in all, fewer than the level's 3"),
              std::string::npos)
        << catalog.error(2);
    EXPECT_FALSE(catalog.available(5));
    EXPECT_NE(catalog.error(5).find(path(5) + ": size[0]"), std::string::npos) << catalog.error(5);
    for (int level : {7, 8}) EXPECT_FALSE(catalog.available(level)) << level;
    for (int level : {1, 3, 4, 6, 9, 10}) EXPECT_TRUE(catalog.available(level)) << level;
    // One error line for each of the four bad levels. The same count after the second call to
    // shipped() shows that nothing was reported again.
    EXPECT_EQ(log_.count(LogLevel::Error), 4u);
    EXPECT_TRUE(log_.contains(LogLevel::Error, "level 2 is unavailable: " + path(2)));
    EXPECT_EQ(&LevelCatalog::shipped(), &catalog) << "read once, not per use";
    EXPECT_EQ(log_.count(LogLevel::Error), 4u);
}

// GameFixture is constructed before SpoiltAssets, so the override is not yet set in its
// constructor, but it is by the time SetUp() and the test body run.
class SpoiltLevelsInPlay : public GameFixture, public SpoiltAssets {
protected:
    int unavailableLines() {
        int n = 0;
        // The comparison adds 1 for a matching line and 0 otherwise. Other error lines do not
        // disturb the count.
        for (const std::string& t : log().texts(LogLevel::Error)) n += t.find("is unavailable") != std::string::npos;
        return n;
    }
};

TEST_F(SpoiltLevelsInPlay, LevelSelectionGreysTheBadLevelOutAndTheLevelSceneBuildsTheRest) {
    expectError("^level 3 is unavailable: .*eagels: is not a known field");
    spoil(3, R"({"size":[100,100],"lighting":"day","start":{"position":[0,1,0]},"eagels":[]})");
    // With five levels open, levels 1 to 5 are all unlocked, so a greyed button among them can
    // only come from the bad file.
    setKeyValue(keys::LevelOpen, 5);
    load("Level_Selection");
    frames(1);
    auto pressable = [&](int level) {
        // Button names count from zero: level 3 is "levelBtn2". A button that is hidden and one
        // that is greyed out both give false, which is why the test also checks separately that
        // level 3's button is visible.
        GameObject& b = object("levelBtn" + std::to_string(level - 1));
        return b.activeInHierarchy() && b.requireComponent<Button>().interactable;
    };
    tap("missionBtnContent0");  // the first mission's panel holds levels 1 to 5
    frames(1);
    EXPECT_TRUE(active("levelBtn2")) << "shown, greyed out";
    EXPECT_FALSE(pressable(3));
    for (int level : {1, 2, 4, 5}) EXPECT_TRUE(pressable(level)) << level;
    EXPECT_EQ(unavailableLines(), 1);
    EXPECT_TRUE(log().contains(LogLevel::Error, path(3) + ": eagels: is not a known field"));

    startLevelPastOpening(4, 5);
    EXPECT_TRUE(object("Level4").activeSelf());
    EXPECT_FALSE(object("Level3").activeSelf());
    EXPECT_EQ(unavailableLines(), 1) << "read once for both scenes";
}

TEST_F(SpoiltLevelsInPlay, ALevelThatFailedItsChecksIsEnteredByNoRoute) {
    expectError("^level 3 is unavailable: ");
    // This file is well-formed and has only known fields. It fails on a value, the start height,
    // so the test covers a level rejected by its checks and not by the JSON parser.
    spoil(3, R"({"size":[100,100],"lighting":"day","start":{"position":[0,-1000,0]}})");
    // NEXT LEVEL after winning level 2 opens level 3 but leads to the choice of levels.
    startLevelPastOpening(2, 2);
    // The table is indexed by level - 1, so entry 1 is level 2's total. Setting the counter and
    // calling CheckWin() wins without any fighting.
    EnemyRobotScript::enemyDead = GamePlayController::kEnemyTotals[1];
    object("GameController").requireComponent<GamePlayController>().CheckWin();
    ASSERT_TRUE(active("WinPanel"));
    tap("OnButtonNextLevel");
    frames(2);
    EXPECT_EQ(engine().scenes().activeName(), "Level_Selection");
    // The win unlocks level 3, yet the selected level stays at 2, so the stored choice does not
    // point at a level that cannot be played.
    EXPECT_EQ(key(keys::LevelOpen), 3);
    EXPECT_EQ(key(keys::LevelNo), 2);
    // A saved level number, the briefing's way in or a direct start: the level scene sends it back.
    setKeyValue(keys::LevelNo, 3);
    load("Game_Play");
    // The level scene has to run before it can send the player back, so the active scene is
    // checked only after these frames.
    frames(2);
    EXPECT_EQ(engine().scenes().activeName(), "Level_Selection");
    EXPECT_TRUE(log().contains(LogLevel::Warning, "level 3 cannot be played"));
}

}  // namespace
}  // namespace rm::test
