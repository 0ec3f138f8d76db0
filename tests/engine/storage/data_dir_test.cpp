/*
 * Checks how the directory for saved data is chosen and prepared. The choice is tested as a table
 * of a command-line value and three environment variables, with the first usable one winning in
 * that order. Preparation is tested on real temporary directories: missing parents are created, an
 * existing directory is accepted, and a path that cannot be a directory is refused with an error
 * naming it.
 */
#include "engine/storage/data_dir.h"

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/engine/storage/storage_test_util.h"

namespace rm {
namespace {

using test::ScopedEnv;
using test::StorageDir;

TEST(DataDir, ResolutionOrder) {
    using Env = std::optional<std::string>;
    struct Case {
        const char* name;
        std::string cli;
        Env roadmorph, xdg, home;
        std::string expected;  // empty: DataDirError expected
    };
    // nullopt stands for a variable that is not set and "" for one that is set but empty, and both
    // must lead to the next source. A relative path is kept when it comes from the flag but
    // skipped when it comes from XDG_DATA_HOME.
    const Case cases[] = {
        {"flag beats everything", "/flag", "/env", "/xdg", "/home/p", "/flag"},
        {"variable beats xdg", "", "/env", "/xdg", "/home/p", "/env"},
        {"xdg beats home", "", std::nullopt, "/xdg", "/home/p", "/xdg/roadmorph"},
        {"home last", "", std::nullopt, std::nullopt, "/home/p", "/home/p/.local/share/roadmorph"},
        {"empty variables count as unset", "", "", "", "/home/p", "/home/p/.local/share/roadmorph"},
        {"relative xdg is ignored", "", std::nullopt, "rel/xdg", "/home/p", "/home/p/.local/share/roadmorph"},
        {"relative flag is kept", "saves", "/env", std::nullopt, "/home/p", "saves"},
        {"nothing set", "", std::nullopt, std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three variables are controlled in every case, so the environment of whoever runs the
        // tests does not decide the result.
        ScopedEnv roadmorph("ROADMORPH_DATA_DIR", c.roadmorph);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        if (c.expected.empty()) {
            EXPECT_THROW(resolveDataDir(c.cli), DataDirError);
        } else {
            EXPECT_EQ(resolveDataDir(c.cli), c.expected);
        }
    }
}

TEST(DataDir, EnsureCreatesParentsAndAcceptsExisting) {
    StorageDir tmp;
    const std::string dir = tmp.file("a/b/roadmorph");
    ensureDataDir(dir);
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    // The second call finds the directory already there and must not throw.
    ensureDataDir(dir);
    // The write probe must not be left behind in the player's directory.
    EXPECT_TRUE(std::filesystem::is_empty(dir));
}

TEST(DataDir, EnsureRejectsUnusablePaths) {
    StorageDir tmp;
    test::writeFile(tmp.file("plain"), "x");
    const std::string cases[] = {tmp.file("plain"), tmp.file("plain/under-a-file"), ""};
    for (const std::string& dir : cases) {
        SCOPED_TRACE(dir);
        try {
            ensureDataDir(dir);
            ADD_FAILURE() << "no DataDirError";
        } catch (const DataDirError& e) {
            // An empty path is found in any string, so for that case the message is searched for
            // the word "empty" instead.
            EXPECT_NE(std::string(e.what()).find(dir.empty() ? "empty" : dir), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace rm
