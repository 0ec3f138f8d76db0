// The --log file: lines as written, rotation at the size limit with one previous file kept, and
// write failures reported instead of lost in silence.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "tests/support/engine_fixture.h"

namespace rm::test {
namespace {

// Opens the file afresh, so it sees only what the sink has already passed on to the system. A
// missing file reads as an empty string.
std::string contents(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(FileSink, RotatesAtTheLimitKeepingOnePreviousFile) {
    TempDir tmp;
    const std::string path = tmp.path() + "/game.log";
    {
        // The temporary stream closes at the end of this statement, so the old line is on disk
        // before the sink opens the file.
        std::ofstream(path) << "from an earlier run\n";
        FileSink sink(path, 1000);
        // The lines take 14 to 18 bytes, about 8.8 kB in all, so a limit of 1000 forces several
        // rotations. The last field is the frame number, which is written first on the line.
        for (int i = 0; i < 500; ++i) sink.write({LogLevel::Info, "line " + std::to_string(i), i});
        EXPECT_EQ(sink.error(), "");
    }
    namespace fs = std::filesystem;
    // The sink is gone by now, so its buffer is on disk. The extra 100 bytes allow a part to run
    // slightly past the limit.
    EXPECT_LE(fs::file_size(path), 1100u);
    EXPECT_LE(fs::file_size(path + ".1"), 1100u);
    EXPECT_FALSE(fs::exists(path + ".2"));
    const std::string latest = contents(path);
    EXPECT_NE(latest.find("499 info line 499\n"), std::string::npos) << latest;
    EXPECT_EQ(contents(path + ".1").find("earlier run"), std::string::npos) << "rotated out long ago";
}

TEST(FileSink, ARotationThatCannotKeepThePreviousPartStillBoundsTheFileAndSaysSo) {
    TempDir tmp;
    const std::string path = tmp.path() + "/game.log";
    // A directory in the place of the previous part makes it impossible to move the full log
    // there.
    std::filesystem::create_directory(path + ".1");
    {
        FileSink sink(path, 1000);
        for (int i = 0; i < 500; ++i) sink.write({LogLevel::Info, "line " + std::to_string(i), i});
        EXPECT_EQ(sink.error(), "") << "the log itself is still written";
    }
    EXPECT_LE(std::filesystem::file_size(path), 1100u);
    EXPECT_TRUE(std::filesystem::is_directory(path + ".1"));
    const std::string latest = contents(path);
    // A match at position 0 means the text starts with the warning, so it must open the current
    // part.
    EXPECT_EQ(latest.rfind("-1 warning log: the previous part could not be kept as " + path + ".1 (Is a directory)", 0), 0u)
        << latest;
    EXPECT_NE(latest.find("499 info line 499\n"), std::string::npos);
}

TEST(FileSink, AWriteThatFailsIsReportedOnceItLeavesTheBuffer) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    FileSink sink("/dev/full");
    // This device accepts being opened but fails each write for lack of space, and the buffered
    // line meets that failure only at the flush.
    sink.write({LogLevel::Info, "lost", 0});
    sink.flush();
    EXPECT_EQ(sink.error(), "No space left on device");
    EXPECT_TRUE(std::filesystem::exists("/dev/full")) << "a device is never rotated";
}

// Within a frame info lines wait for the frame's end; a warning, an error or a line outside the
// frame loop takes everything before it out at once, in the order written.
TEST(FileSink, KeepsAFramesInfoLinesUntilTheLogIsFlushed) {
    TempDir tmp;
    const std::string path = tmp.path() + "/game.log";
    FileSink sink(path);
    Log& log = Log::instance();
    log.addSink(&sink);
    log.setFrame(7);
    logInfo("Robo dead === ", 0);
    logInfo("InCar");
    EXPECT_EQ(contents(path), "");
    logWarning("low fuel");
    EXPECT_EQ(contents(path), "7 info Robo dead === 0\n7 info InCar\n7 warning low fuel\n");
    logInfo("Closed To player ");
    log.flush();
    // The three earlier lines take 23, 13 and 19 bytes, 55 in all, so the rest is what flush()
    // added.
    EXPECT_EQ(contents(path).substr(55), "7 info Closed To player \n");
    log.setFrame(-1);
    logInfo("bye");
    EXPECT_NE(contents(path).find("-1 info bye\n"), std::string::npos) << "outside the frame loop: at once";
    // The log outlives this test, so it must drop its pointer to the local sink before the sink is
    // destroyed.
    log.removeSink(&sink);
}

}  // namespace
}  // namespace rm::test
