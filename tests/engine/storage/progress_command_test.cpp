/*
 * Runs the `progress` command as a table of steps, each with its arguments, exit status and
 * expected output. Every step calls the command anew on the same data directory, so whatever a
 * later step reads must have been stored by an earlier one. The statuses seen here are 0 for
 * success, 2 for bad usage or a bad value, and 1 for a store that cannot be used or written. Some
 * tests prepare the directory beforehand with a damaged, newer or full store.
 */
#include "engine/storage/progress_command.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/storage/settings_store.h"
#include "tests/engine/storage/fault_vfs.h"
#include "tests/engine/storage/storage_test_util.h"

namespace rm {
namespace {

using test::StorageDir;

// The expected output must match exactly, while for errors a fragment is enough because the
// messages contain paths.
struct Step {
    std::vector<std::string> args;
    int status;
    std::string out;
    std::string errFragment;  // empty: err must stay empty
};

void run(const std::vector<Step>& steps, const std::string& dataDir) {
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        std::string line;
        // Quoted so that empty arguments and stray spaces can be seen in a failure.
        for (const std::string& a : s.args) line += " '" + a + "'";
        SCOPED_TRACE("step " + std::to_string(i) + ": progress" + line);
        std::ostringstream out, err;
        EXPECT_EQ(runProgressCommand(s.args, dataDir, out, err), s.status) << err.str();
        EXPECT_EQ(out.str(), s.out);
        if (s.errFragment.empty()) {
            EXPECT_EQ(err.str(), "");
        } else {
            EXPECT_NE(err.str().find(s.errFragment), std::string::npos) << err.str();
        }
    }
}

// One session on one data directory: each step is a separate invocation, so every value read back
// went through the file.
TEST(ProgressCommand, Session) {
    StorageDir tmp;
    const std::string dir = tmp.file("nested/data");  // created on first use
    // Covers both ends of the int range, and a leading plus sign that is accepted but not kept.
    // `coins` reads 0 because keys are case-sensitive, and the listing is sorted by key. A key
    // that is not stored reads as 0 with status 0, before the first write as well as after
    // `reset`.
    run({
            {{"list"}, 0, "", ""},
            {{"get", "Coins"}, 0, "0\n", ""},
            {{"set", "Coins", "250"}, 0, "", ""},
            {{"set", "Debt", "-2147483648"}, 0, "", ""},
            {{"set", "Max", "+2147483647"}, 0, "", ""},
            {{"set", "Coins", "300"}, 0, "", ""},
            {{"get", "Coins"}, 0, "300\n", ""},
            {{"get", "coins"}, 0, "0\n", ""},
            {{"list"}, 0, "Coins 300\nDebt -2147483648\nMax 2147483647\n", ""},
            {{"reset"}, 0, "", ""},
            {{"list"}, 0, "", ""},
            {{"get", "Coins"}, 0, "0\n", ""},
        },
        dir);
}

TEST(ProgressCommand, RejectsBadUsageAndValuesWithoutWriting) {
    StorageDir tmp;
    // Stores 5 first, and the list at the end must still show just that, which proves that none of
    // the refused steps wrote anything.
    std::vector<Step> steps = {{{"set", "Coins", "5"}, 0, "", ""}};
    // The first two values are one past either end of the int range, and the last is too long for
    // 64 bits. Spaces, lone signs and an empty string are refused too.
    for (const char* bad : {"2147483648", "-2147483649", "12x", " 12", "12 ", "", "0x10", "1.5", "+", "-", "+-1",
                            "99999999999999999999"}) {
        steps.push_back({{"set", "Coins", bad}, 2, "", "not a decimal integer"});
    }
    const std::vector<std::vector<std::string>> usages = {
        {}, {"frobnicate"}, {"LIST"}, {"get"}, {"set", "Coins"}, {"list", "extra"}, {"get", "a", "b"},
        {"set", "a", "1", "2"}, {"reset", "now"}};
    for (const auto& args : usages) steps.push_back({args, 2, "", "usage: roadmorph progress"});
    steps.push_back({{"list"}, 0, "Coins 5\n", ""});
    run(steps, tmp.path());
}

TEST(ProgressCommand, UnusableStoreExitsOne) {
    StorageDir tmp;
    test::writeFile(tmp.file("plain"), "x");
    // The data directory is an ordinary file here, and the message has to name it.
    run({{{"list"}, 1, "", tmp.file("plain")}, {{"set", "Coins", "1"}, 1, "", tmp.file("plain")}}, tmp.file("plain"));

    StorageDir newer;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(newer.file("progress.db").c_str(), &db), SQLITE_OK);
        // Marks an otherwise empty database with a higher schema version than the store knows. It
        // is closed before the command opens the same file.
        sqlite3_exec(db, "PRAGMA user_version=7", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    run({{{"get", "Coins"}, 1, "", "newer"}}, newer.path());
}

TEST(ProgressCommand, KeysWithLineBreaksListOneLineEach) {
    StorageDir tmp;
    // A line break is listed as backslash and n, and a backslash is doubled, so a key that really
    // contains a backslash followed by n cannot be mistaken for one with a line break. `get` takes
    // the key as it is, without escapes.
    run({{{"set", "a\nb", "1"}, 0, "", ""},
         {{"set", "back\\slash", "2"}, 0, "", ""},
         {{"set", std::string("tab\tand\x01", 8), "3"}, 0, "", ""},
         {{"get", "a\nb"}, 0, "1\n", ""},
         {{"list"}, 0, "a\\nb 1\nback\\\\slash 2\ntab\\tand\\x01 3\n", ""}},
        tmp.path());
}

TEST(ProgressCommand, PathsPastTheLimitsExitOne) {
    StorageDir tmp;
    std::string deep = tmp.path();
    while (deep.size() < 5000) deep += "/abcdefgh";
    // Two different limits: a single name of 300 characters in a short path, and a path of over
    // 5000 characters made of short names.
    for (const std::string& dir : {tmp.path() + "/" + std::string(300, 'x'), deep}) {
        SCOPED_TRACE(dir.size());
        run({{{"list"}, 1, "", "too long"}, {{"set", "Coins", "1"}, 1, "", "too long"}}, dir);
    }
}

TEST(ProgressCommand, FullDiskStillListsAndGetsButSetFails) {
    StorageDir tmp;
    test::FullDisk disk;
    // Saved while there is still room, so that the steps below have a value to read.
    SettingsStore::open(tmp.path())->setInt("Coins", 5);
    test::ScopedCapture log;  // the store's own lines
    disk.set(true);
    run({{{"list"}, 0, "Coins 5\n", ""},
         {{"get", "Coins"}, 0, "5\n", ""},
         {{"set", "Coins", "6"}, 1, "", "the disk is full"},
         {{"reset"}, 1, "", "the disk is full"}},
        tmp.path());
    disk.set(false);
    // Neither the failed `set` nor the failed `reset` left a trace: the value is still 5 once
    // there is room again.
    run({{{"get", "Coins"}, 0, "5\n", ""}}, tmp.path());
}

TEST(ProgressCommand, EmptyDataDirResolvesFromEnvironment) {
    StorageDir tmp;
    test::ScopedEnv env("ROADMORPH_DATA_DIR", tmp.path());
    run({{{"set", "Coins", "8"}, 0, "", ""}}, "");
    // Read straight from the directory in the variable, which shows that the command wrote there.
    EXPECT_EQ(SettingsStore::open(tmp.path())->getInt("Coins", 0), 8);
}

}  // namespace
}  // namespace rm
