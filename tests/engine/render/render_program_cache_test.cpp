// Program binaries kept between runs, and programs built ahead of their first use.
#include <cctype>
#include <chrono>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <map>
#include <ostream>
#include <vector>

#include <sys/stat.h>

#include "engine/render/hud_icons.h"
#include "engine/render/program_cache.h"
#include "engine/render/shader_program.h"
#include "tests/engine/render/render_fixture.h"

namespace rm::test {
namespace {

namespace fs = std::filesystem;

// The HUD's shader families: box, ellipse, triangle, then one per icon.
constexpr int kShapeFamiliesWithoutIcons = 3;

// Every shape family of the HUD, plain and filled, over a lit and an unlit mesh.
UiDrawList everyShape(bool icons = true) {
    UiDrawList list;
    auto add = [&](UiShape shape, int icon, FillMethod fill) {
        UiDrawCommand c;
        // Commands sit on a grid of 16 columns 10 px apart and rows 30 px apart, placed by the
        // count before this one is added: the eighteenth command (index 17) goes to column 1, row
        // 1, at (10, 30). At 9 px square they never overlap, and 16 columns take up the 160 px
        // width.
        c.topLeft = {static_cast<float>(list.commands.size() % 16) * 10, static_cast<float>(list.commands.size() / 16) * 30};
        c.size = {9, 9};
        c.shape = shape;
        c.iconId = icon;
        c.fill = fill;
        c.fillAmount = fill == FillMethod::None ? 1.0f : 0.5f;
        c.color = {1, 0.5f, 0.25f, 1};
        list.commands.push_back(c);
    };
    for (FillMethod fill : {FillMethod::None, FillMethod::Radial}) {
        // Five shapes, yet only three shader families, so some of them share a program; tests that
        // count programs must multiply by families, not by shapes.
        for (UiShape shape : {UiShape::Rectangle, UiShape::RoundedRectangle, UiShape::Circle, UiShape::Ring,
                              UiShape::Triangle})
            add(shape, 0, fill);
        // Ids start at 1, which gives kIconMenu icons for each fill method; the warm-up test's
        // last count relies on that.
        for (int icon = 1; icon <= kIconMenu && icons; ++icon) add(UiShape::Icon, icon, fill);
    }
    return list;
}

// Points the process-wide program cache at a directory inside the test's own data, then sets up a
// scene that needs many programs. Tests draw it repeatedly through freshShot and compare how many
// programs were compiled and how many were loaded.
class ProgramCacheTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped()) return;
        cacheDir = dataDir() + "/shaders";
        // Nothing may exist at this path yet: some tests put a plain file or a link there before
        // the first frame is drawn.
        ProgramCache::instance().setDirectory(cacheDir);
        if (!ProgramCache::instance().active()) GTEST_SKIP() << "the driver offers no program binary format";
        hud = everyShape();
        renderer().setHudSource([this](Engine&) -> const UiDrawList& { return hud; });
        addCamera();
        Material lit;
        lit.baseColor = {0.8f, 0.6f, 0.2f, 1};
        addMesh(makeBox(), {-1, 0, 5}, lit);
        addMesh(makeBox(), {1, 0, 5}, unlit({0, 1, 0, 1}));
    }
    // The cache is a singleton that outlives the test, so its directory and driver override are
    // both set again here. GoogleTest also runs this after a skip in SetUp.
    void TearDown() override {
        ProgramCache::instance().setDirectory("");
        ProgramCache::instance().setDriverOverride("");
        RenderFixture::TearDown();
    }

    std::vector<fs::path> entries() const {
        std::vector<fs::path> found;
        std::error_code ec;
        // With the error code overload a missing directory gives an empty list instead of an
        // exception. Selection is by extension alone, in no particular order, so links, pipes and
        // other people's .bin files would be listed too.
        for (const auto& e : fs::directory_iterator(cacheDir, ec))
            if (e.path().extension() == ".bin") found.push_back(e.path());
        return found;
    }

    /// A frame drawn with every program made afresh in this context: what buildProgram did.
    RgbaImage freshShot(ProgramBuildCounts& made) {
        // Dropping the GPU objects forces the next frame to obtain its programs again, from the
        // cache or by compiling. The counters are running totals, so they are read just before the
        // frame and subtracted after it.
        renderer().releaseGpu();
        ProgramBuildCounts before = programBuildCounts();
        RgbaImage image = shot();
        made = {programBuildCounts().compiled - before.compiled, programBuildCounts().loaded - before.loaded};
        return image;
    }

    std::string cacheDir;
    // The HUD source returns a reference to this list, so it has to stay alive for as long as
    // frames are drawn.
    UiDrawList hud;
};

TEST_F(ProgramCacheTest, ASecondBuildLoadsTheKeptBinaryAndDrawsTheSamePixels) {
    ProgramBuildCounts first, second;
    RgbaImage compiled = freshShot(first);
    // Guards against a frame that needs hardly any programs, for which the equalities below would
    // prove little.
    EXPECT_GT(first.compiled, 5);
    EXPECT_EQ(first.loaded, 0);
    // Each compiled program leaves exactly one file.
    EXPECT_EQ(entries().size(), static_cast<size_t>(first.compiled));

    RgbaImage loaded = freshShot(second);
    EXPECT_EQ(second.compiled, 0);
    EXPECT_EQ(second.loaded, first.compiled);
    EXPECT_EQ(loaded.rgba, compiled.rgba);
    EXPECT_EQ(log().count(LogLevel::Warning), 0u);
}

// One way to spoil a cache file. A plain function pointer is enough because the lambdas below
// capture nothing.
struct Damage {
    const char* name;
    void (*apply)(const fs::path&);
};
// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class DamagedEntry : public ProgramCacheTest, public ::testing::WithParamInterface<Damage> {};

// Three rounds: the first fills the cache, the second meets only damaged files and has to compile
// everything, and the third loads everything, which shows that the second replaced the bad files.
TEST_P(DamagedEntry, IsCompiledAgainDrawsTheSameAndIsRewritten) {
    ProgramBuildCounts first, second, third;
    RgbaImage compiled = freshShot(first);
    for (const fs::path& p : entries()) GetParam().apply(p);

    RgbaImage recovered = freshShot(second);
    EXPECT_EQ(second.compiled, first.compiled);
    EXPECT_EQ(second.loaded, 0);
    EXPECT_EQ(recovered.rgba, compiled.rgba);

    freshShot(third);
    EXPECT_EQ(third.compiled, 0) << "the damaged entries were written anew";
    EXPECT_EQ(third.loaded, first.compiled);
}

// Reads the whole file, lets the callback alter or resize the bytes, and writes them back over a
// truncated file. The inner scope closes the reader before the same path is opened for writing.
void rewrite(const fs::path& p, void (*change)(std::vector<char>&)) {
    std::vector<char> bytes;
    {
        std::ifstream in(p, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    change(bytes);
    std::ofstream(p, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

INSTANTIATE_TEST_SUITE_P(
    ProgramCache, DamagedEntry,
    ::testing::Values(
        Damage{"empty", [](const fs::path& p) { rewrite(p, [](std::vector<char>& b) { b.clear(); }); }},
        Damage{"cut short", [](const fs::path& p) { rewrite(p, [](std::vector<char>& b) { b.resize(b.size() / 2); }); }},
        Damage{"a flipped byte in the binary",
               [](const fs::path& p) { rewrite(p, [](std::vector<char>& b) { b[b.size() - 7] ^= 0x5a; }); }},
        // Sound file, but a binary format the driver does not know: it refuses the binary.
        Damage{"an unknown format", [](const fs::path& p) {
                   rewrite(p, [](std::vector<char>& b) { b[24] ^= 0x7f, b[25] ^= 0x3c; });
               }}),
    [](const ::testing::TestParamInfo<Damage>& info) {
        // Test names can't hold spaces, so "cut short" becomes "cut_short". The cast matters
        // because isalnum is undefined for negative char values.
        std::string name;
        for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST_F(ProgramCacheTest, AnotherDriverMissesAndKeepsItsOwnEntries) {
    ProgramBuildCounts first, second;
    freshShot(first);
    // Set between the two frames, so the second looks up its programs under another driver
    // identity and finds none of the first one's entries.
    ProgramCache::instance().setDriverOverride("Another vendor\nAnother renderer\n3.2 updated\n");
    freshShot(second);
    EXPECT_EQ(second.compiled, first.compiled);
    EXPECT_EQ(second.loaded, 0);
    EXPECT_GT(entries().size(), static_cast<size_t>(first.compiled)) << "the other driver's entries are kept beside";
}

TEST_F(ProgramCacheTest, AnUnwritableDirectoryOnlyCostsTheCacheWithOneWarning) {
    // The temporary stream creates a regular file and closes it at the end of the statement, so
    // the directory can't be made when the first frame wants it.
    std::ofstream(cacheDir) << "a file where the directory should be";
    ProgramBuildCounts first, second;
    RgbaImage image = freshShot(first);
    freshShot(second);
    EXPECT_EQ(second.compiled, first.compiled);
    // One warning for both frames together, not one per program or per frame.
    EXPECT_EQ(log().count(LogLevel::Warning), 1u);
    // This corner shows bare sky: the last HUD column covers x 150 to 158, and the pixel is at x
    // 159.
    EXPECT_TRUE(near(image.pixel(kWidth - 1, kHeight - 1), {0.2f, 0.4f, 0.8f}));
}

// A file with an entry's name and header, last used a day ago.
void writeStaleEntry(const fs::path& dir, int i) {
    char name[32];
    // Sixteen hex digits and the extension, for example 000000000000a000.bin for i = 0.
    std::snprintf(name, sizeof name, "%016x.bin", 0xa000 + i);
    fs::path stale = dir / name;
    // The length is given because the text contains a zero byte that would end a C string early:
    // 27 characters and the closing zero make 28.
    std::ofstream(stale, std::ios::binary).write("RMPROG1\0 of an older driver", 28);
    // Must follow the write, which would otherwise set the time to now.
    fs::last_write_time(stale, fs::file_time_type::clock::now() - std::chrono::hours(24));
}

TEST_F(ProgramCacheTest, KeepsAtMostItsBoundOfEntriesDroppingTheOldest) {
    fs::create_directories(cacheDir);
    // Fills the directory to its limit, so each new program has to push out one stale file for the
    // count to stay at kMaxEntries.
    for (int i = 0; i < ProgramCache::kMaxEntries; ++i) writeStaleEntry(cacheDir, i);
    ProgramBuildCounts first, second;
    freshShot(first);
    EXPECT_EQ(entries().size(), static_cast<size_t>(ProgramCache::kMaxEntries));
    freshShot(second);
    EXPECT_EQ(second.loaded, first.compiled) << "the newest entries are the ones kept";
}

// Every regular file under dir with its contents.
std::map<std::string, std::string> filesUnder(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        // Follows links, so a link to a regular file is read through, while a pipe or a link to a
        // device is skipped; opening those would block or never finish.
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        files[e.path().string()].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

TEST_F(ProgramCacheTest, TrimmingRemovesOnlyItsOwnEntriesNeverForeignFiles) {
    fs::create_directories(cacheDir);
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    // Near misses of an entry: wrong name length, upper-case digits, an extra suffix, or a proper
    // name without the header. They are made as old as the stale entries, so age alone would not
    // spare them.
    for (const std::string name : {"foreign0.bin", "foreign1.bin", "0123456789abcdef.bin", "notes.tmp1",
                                   "0123456789abcdef.bin.tmp", "ABCDEF0123456789.bin"}) {
        std::ofstream(fs::path(cacheDir) / name) << "someone else's " << name;
        fs::last_write_time(fs::path(cacheDir) / name, old);
    }
    // Taken before the stale entries are added, so it holds just the foreign files.
    const auto foreign = filesUnder(cacheDir);
    for (int i = 0; i < ProgramCache::kMaxEntries; ++i) writeStaleEntry(cacheDir, i);

    ProgramBuildCounts first;
    freshShot(first);
    auto after = filesUnder(cacheDir);
    // A deleted file would come back from the map as empty text and fail the comparison, since
    // every foreign file has content.
    for (const auto& [path, text] : foreign) EXPECT_EQ(after[path], text) << path << " was touched";
    EXPECT_EQ(after.size(), foreign.size() + ProgramCache::kMaxEntries) << "its own stale entries made room";
}

TEST_F(ProgramCacheTest, EntriesThatAreNotRegularFilesAreNeitherReadNorReplaced) {
    ProgramBuildCounts first, second;
    RgbaImage compiled = freshShot(first);
    std::vector<fs::path> kept = entries();
    ASSERT_GE(kept.size(), 3u);
    const fs::path outside = dataDir() + "/outside.bin";
    // Has to be copied before kept[2] is removed below.
    fs::copy_file(kept[2], outside);  // a sound entry, but not in the cache directory
    const auto outsideBefore = filesUnder(dataDir());
    fs::remove(kept[0]);
    ASSERT_EQ(::mkfifo(kept[0].c_str(), 0644), 0);  // reading it would wait for a writer for ever
    fs::remove(kept[1]);
    fs::create_symlink("/dev/zero", kept[1]);  // reading it would never end
    fs::remove(kept[2]);
    fs::create_symlink(outside, kept[2]);

    RgbaImage again = freshShot(second);
    // Only the three replaced entries are compiled; the others still load.
    EXPECT_EQ(second.compiled, 3);
    EXPECT_EQ(again.rgba, compiled.rgba);
    // symlink_status looks at the link itself, not its target, so these checks show that the new
    // binaries did not replace the pipe or the links.
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(kept[0])));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(kept[1])));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(kept[2])));
    EXPECT_EQ(filesUnder(dataDir())[outside.string()], outsideBefore.at(outside.string())) << "a link's target is never written";
}

TEST_F(ProgramCacheTest, ADirectoryThatIsALinkIsNotUsed) {
    const fs::path elsewhere = dataDir() + "/elsewhere";
    fs::create_directories(elsewhere);
    // Four more than the bound, so trimming through the link would delete some of them and the
    // comparison below would notice.
    for (int i = 0; i < ProgramCache::kMaxEntries + 4; ++i) writeStaleEntry(elsewhere, i);
    const auto before = filesUnder(elsewhere);
    fs::create_directory_symlink(elsewhere, cacheDir);

    ProgramBuildCounts first, second;
    freshShot(first);
    freshShot(second);
    EXPECT_EQ(second.compiled, first.compiled);
    EXPECT_EQ(filesUnder(elsewhere), before);
    EXPECT_TRUE(log().contains(LogLevel::Warning, "symbolic link"));
}

TEST_F(RenderFixture, WarmingUpBuildsTheSceneAndShapeProgramsAFewAtATimeSoFramesBuildNone) {
    UiDrawList hud = everyShape(false);
    renderer().setHudSource([&](Engine&) -> const UiDrawList& { return hud; });
    addCamera();
    addMesh(makeBox(), {0, 0, 5}, unlit({1, 0, 0, 1}));
    // Counts compiled and loaded programs together, so the test holds whichever way a program is
    // obtained.
    auto built = [] { return programBuildCounts().compiled + programBuildCounts().loaded; };

    const int start = built();
    int calls = 0;
    for (bool more = true; more; ++calls) {
        const int before = built();
        more = renderer().warmUpPrograms(1);
        EXPECT_LE(built() - before, 5) << "call " << calls;
        // Stops the loop if warm-up never reports that it has finished.
        ASSERT_LT(calls, 100);
    }
    // Five scene programs plus three shape families, each plain and filled: 5 + 3 * 2 = 11.
    EXPECT_EQ(built() - start, 5 + kShapeFamiliesWithoutIcons * 2);

    const int warmed = built();
    RgbaImage image = shot();
    EXPECT_EQ(built(), warmed);
    EXPECT_EQ(renderer().stats().hudCommands, static_cast<int>(hud.commands.size()));
    // The ten shapes stay in the top row, so the middle pixel shows the box.
    EXPECT_TRUE(near(image.pixel(kWidth / 2, kHeight / 2), {1, 0, 0}));
    EXPECT_FALSE(renderer().warmUpPrograms(1));

    // Icons are built when first drawn, plain and filled.
    hud = everyShape();
    shot();
    EXPECT_EQ(built(), warmed + kIconMenu * 2);
}

}  // namespace
}  // namespace rm::test
