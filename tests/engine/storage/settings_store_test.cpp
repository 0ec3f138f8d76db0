/*
 * Checks SettingsStore by what reaches progress.db as much as by what the store returns. A store
 * also keeps its values in memory, so a check of the disk opens a second store or a plain
 * connection on the same directory instead of asking the one that wrote. RawDb plays a foreign
 * writer, FullDisk makes writes fail on demand, and forked children are killed to see what a crash
 * leaves behind. Scopes and temporaries matter throughout: they decide when a store closes or a
 * batch commits.
 */
#include "engine/storage/settings_store.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "tests/engine/storage/fault_vfs.h"
#include "tests/engine/storage/storage_test_util.h"
#include "tests/support/error_watch.h"

namespace rm {
namespace {

using test::ScopedCapture;
using test::StorageDir;
using Rows = std::vector<std::pair<std::string, int>>;

// A second, plain connection to the file, playing the part of another tool or a hand edit.
class RawDb {
public:
    explicit RawDb(const std::string& path) {
        if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) ADD_FAILURE() << sqlite3_errmsg(db_);
    }
    ~RawDb() { sqlite3_close(db_); }
    void exec(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << (error ? error : "?");
        }
        // On success error is still null, and sqlite3_free accepts that, so both paths can share
        // this call.
        sqlite3_free(error);
    }
    // Gives the first column of the first row, or an empty string when the statement fails or
    // yields no row, so a failed query shows up as a mismatch in the caller. The column must not
    // be NULL, as there would be no text to copy.
    std::string text(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        std::string result;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
        return result;
    }

private:
    sqlite3* db_ = nullptr;
};

// The prefix also matches a "-wal" file moved along with its database. Sorting puts the database
// first, because a name sorts before the same name with a suffix, so callers can take element 0 as
// the database and add "-wal" to it.
std::vector<std::string> corruptFiles(const StorageDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        std::string name = entry.path().filename().string();
        if (name.rfind("progress.db.corrupt-", 0) == 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SettingsStore, AbsentKeyReadsCallersDefault) {
    StorageDir tmp;
    auto store = SettingsStore::open(tmp.path());
    store->setInt("coins", 5);
    // Keys are case-sensitive: "Coins" was never written.
    EXPECT_FALSE(store->hasKey("Coins"));
    EXPECT_EQ(store->getInt("Coins", 7), 7);
    // The smallest int comes back as given, so no default value is set apart to mean that the key
    // is absent.
    EXPECT_EQ(store->getInt("Coins", INT_MIN), INT_MIN);
    EXPECT_EQ(store->getInt("coins", 7), 5);
    EXPECT_TRUE(store->hasKey("coins"));
}

TEST(SettingsStore, ValuesSurviveReopen) {
    StorageDir tmp;
    {
        auto store = SettingsStore::open(tmp.path());
        store->setInt("Level_3_Stars", 1);
        store->setInt("Level_3_Stars", 3);  // overwrite, not a second row
        store->setInt("Coins", INT_MAX);
        store->setInt("Debt", INT_MIN);
        store->setInt("Zero", 0);
        store->setInt("key with spaces ünïcode", -1);
        // The explicit length keeps the whole key: 3 letters, the zero byte and 6 more letters
        // make 10. Built from the literal alone, the string would end at "nul".
        store->setInt(std::string("nul\0inside", 10), 42);
    }
    auto store = SettingsStore::open(tmp.path());
    // Rows are compared in byte order of their keys, so the upper-case names come before "key with
    // spaces" and "nul".
    const Rows expected = {{"Coins", INT_MAX},   {"Debt", INT_MIN},
                           {"Level_3_Stars", 3}, {"Zero", 0},
                           {"key with spaces ünïcode", -1}, {std::string("nul\0inside", 10), 42}};
    EXPECT_EQ(store->all(), expected);

    store->clearAll();
    EXPECT_TRUE(store->all().empty());
    EXPECT_TRUE(SettingsStore::open(tmp.path())->all().empty());
}

TEST(SettingsStore, FileIsWalWithSchemaVersion) {
    StorageDir tmp;
    // The store is a temporary and closes at the end of this statement, so the plain connection
    // below reads what is left in the file.
    SettingsStore::open(tmp.path())->setInt("Coins", 1);
    RawDb raw(tmp.file("progress.db"));
    EXPECT_EQ(raw.text("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(raw.text("PRAGMA user_version"), "1");
}

TEST(SettingsStore, UnreadableFileIsMovedAsideAndProgressStartsFresh) {
    test::ExpectedErrorsCheck check;
    test::expectError("^saved progress was reset: .*progress\\.db could not be read");
    struct Case {
        const char* name;
        void (*damage)(const StorageDir&);
    };
    const Case cases[] = {
        {"not a database",
         [](const StorageDir& dir) {
             // With no SQLite header, the file is refused as a database. The planted "-wal" file
             // lets the checks below see where an old log ends up.
             test::writeFile(dir.file("progress.db"), std::string(8192, 'x'));
             test::writeFile(dir.file("progress.db-wal"), "stale wal");
         }},
        {"damaged page",
         [](const StorageDir& dir) {
             {
                 // The inner scope closes the store before the file is read. Closing the last
                 // connection moves the write-ahead log into progress.db; otherwise the rows could
                 // still be in the log and the damage would miss them.
                 auto store = SettingsStore::open(dir.path());
                 for (int i = 0; i < 400; ++i) store->setInt("Key_" + std::to_string(i), i);
             }
             std::string bytes = test::readFile(dir.file("progress.db"));
             ASSERT_GT(bytes.size(), 3u * 4096);
             // Page 2 onwards holds the table; page 1 (header and schema) stays readable.
             for (size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
             test::writeFile(dir.file("progress.db"), bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StorageDir tmp;
        c.damage(tmp);
        // Read after the damage and before the store opens, so the file moved aside can be
        // compared with it byte for byte.
        const std::string original = test::readFile(tmp.file("progress.db"));

        ScopedCapture log;
        auto store = SettingsStore::open(tmp.path());
        EXPECT_TRUE(store->all().empty());

        std::vector<std::string> moved = corruptFiles(tmp);
        ASSERT_FALSE(moved.empty());
        EXPECT_EQ(test::readFile(tmp.file(moved[0])), original);
        // Only this case plants a log of its own, so only here is there known content to follow.
        if (std::string(c.name) == "not a database") {
            // The old WAL goes with its database: replayed onto the fresh file it would corrupt it.
            EXPECT_EQ(test::readFile(tmp.file(moved[0] + "-wal")), "stale wal");
            EXPECT_NE(test::readFile(tmp.file("progress.db-wal")), "stale wal");
        }
        ASSERT_EQ(log.count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.contains(LogLevel::Error, "reset")) << log.texts(LogLevel::Error)[0];
        EXPECT_TRUE(log.contains(LogLevel::Error, tmp.file(moved[0]))) << log.texts(LogLevel::Error)[0];

        // The fresh file is a working store, and opening it again is quiet.
        store->setInt("Coins", 9);
        // Closes the fresh store before it is opened again, and the log is then cleared so that
        // the count below covers the second opening alone.
        store.reset();
        log.clear();
        EXPECT_EQ(SettingsStore::open(tmp.path())->getInt("Coins", 0), 9);
        EXPECT_EQ(log.count(LogLevel::Error), 0u);
    }
}

TEST(SettingsStore, RowsThatDoNotFitAreIgnoredWithWarning) {
    StorageDir tmp;
    SettingsStore::open(tmp.path())->setInt("Good", 1);
    {
        RawDb raw(tmp.file("progress.db"));
        // Of these five rows only 'Edge' fits: 2147483647 is INT_MAX, 'Huge' is one above it and
        // 'Tiny' one below INT_MIN. 'Word' holds text and the last row has an empty key, which
        // makes the four warnings counted below.
        raw.exec("INSERT INTO settings VALUES('Huge', 2147483648), ('Tiny', -2147483649), ('Word', 'abc'),"
                 "('Edge', 2147483647), ('', 5)");
    }
    ScopedCapture log;
    auto store = SettingsStore::open(tmp.path());
    EXPECT_EQ(store->all(), (Rows{{"Edge", INT_MAX}, {"Good", 1}}));
    // A value out of range reads as absent and gives the caller's default; it is not clamped to
    // INT_MAX.
    EXPECT_EQ(store->getInt("Huge", -5), -5);
    EXPECT_EQ(log.count(LogLevel::Warning), 4u);
    for (const char* text : {"'Huge'", "'Tiny'", "'Word'", "the key is empty"}) {
        EXPECT_TRUE(log.contains(LogLevel::Warning, text)) << text;
    }
    // Nor is an empty key ever written.
    store->setInt("", 3);
    // An addition is refused like a set, and neither leaves anything pending that a later commit
    // would try to write.
    store->addInt("", 3);
    EXPECT_FALSE(store->hasKey(""));
    EXPECT_FALSE(store->hasPending());
    EXPECT_TRUE(log.contains(LogLevel::Warning, "empty key was refused"));
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
    EXPECT_TRUE(corruptFiles(tmp).empty());
}

TEST(SettingsStore, NewerSchemaIsRefusedAndLeftUntouched) {
    StorageDir tmp;
    {
        RawDb raw(tmp.file("progress.db"));
        // The store's own files carry user_version 1, so 2 stands for a later layout. The table
        // has another name and other columns, so any attempt to use or repair it would change the
        // file.
        raw.exec("CREATE TABLE settings_v2(k TEXT, v BLOB); INSERT INTO settings_v2 VALUES('Coins', x'01');"
                 "PRAGMA user_version=2");
    }
    const std::string before = test::readFile(tmp.file("progress.db"));
    try {
        SettingsStore::open(tmp.path());
        ADD_FAILURE() << "opened a newer schema";
    } catch (const SettingsError& e) {
        EXPECT_NE(std::string(e.what()).find("newer"), std::string::npos) << e.what();
    }
    // Refusing must not write: the same bytes and no file moved aside show that this is kept apart
    // from the unreadable file, which is replaced by a fresh one.
    EXPECT_EQ(test::readFile(tmp.file("progress.db")), before);
    EXPECT_TRUE(corruptFiles(tmp).empty());
}

TEST(SettingsStore, FailedWriteKeepsMemoryAndIsRetriedByTheNextWrite) {
    test::ExpectedErrorsCheck check;
    test::expectError("^settings: progress could not be saved to .* \\(the disk is full\\)");
    StorageDir tmp;
    test::FullDisk disk;
    ScopedCapture log;
    auto store = SettingsStore::open(tmp.path());
    store->setInt("Coins", 10);
    disk.set(true);
    // Neither failed write throws. Both stay in memory and pending, and the second adds no further
    // error line while the first failure lasts.
    store->setInt("Coins", 20);
    store->setInt("Gems", 1);
    EXPECT_EQ(store->saveError(), "the disk is full");
    EXPECT_EQ(log.count(LogLevel::Error), 1u) << "one line for the whole episode";
    EXPECT_EQ(store->all(), (Rows{{"Coins", 20}, {"Gems", 1}})) << "memory keeps the new values";
    // Clearing reports its failure by throwing, unlike setInt, which keeps the change for a later
    // try.
    EXPECT_THROW(store->clearAll(), SettingsError);
    // A second store has only the file to go by, so it must still find the 10 committed before the
    // disk filled.
    EXPECT_EQ(SettingsStore::open(tmp.path())->all(), (Rows{{"Coins", 10}})) << "what was on disk is intact";

    disk.set(false);
    store->setInt("Level", 3);  // carries the two that failed with it
    EXPECT_EQ(store->saveError(), "");
    EXPECT_TRUE(log.contains(LogLevel::Info, "saved to"));
    store.reset();
    EXPECT_EQ(SettingsStore::open(tmp.path())->all(), (Rows{{"Coins", 20}, {"Gems", 1}, {"Level", 3}}));
}

TEST(SettingsStore, StartOnAFullDiskReadsTheSavedValuesAndSavesOnceThereIsRoom) {
    struct Case {
        const char* name;
        bool savedBefore;
    };
    for (const Case c : {Case{"existing progress", true}, Case{"first start", false}}) {
        SCOPED_TRACE(c.name);
        StorageDir tmp;
        test::FullDisk disk;
        // This store closes within the statement, so the 400 is committed before the disk is
        // declared full.
        if (c.savedBefore) SettingsStore::open(tmp.path())->setInt("TotalCash", 400);
        ScopedCapture log;
        disk.set(true);
        // Opening must succeed even though nothing can be written: with earlier progress it reads
        // the 400, and on a first start the key is absent and reads as the default 0.
        auto store = SettingsStore::open(tmp.path());
        EXPECT_EQ(store->saveError(), "the disk is full");
        EXPECT_EQ(store->getInt("TotalCash", 0), c.savedBefore ? 400 : 0);
        EXPECT_TRUE(log.contains(LogLevel::Warning, "the disk is full"));
        store->setInt("LevelOpen", 2);
        EXPECT_EQ(store->getInt("LevelOpen", 0), 2);

        disk.set(false);
        // Nothing else is written after the disk has room, so this explicit flush is what carries
        // LevelOpen to the file.
        EXPECT_TRUE(store->flush());
        store.reset();
        Rows expected = c.savedBefore ? Rows{{"LevelOpen", 2}, {"TotalCash", 400}} : Rows{{"LevelOpen", 2}};
        EXPECT_EQ(SettingsStore::open(tmp.path())->all(), expected);
    }
}

TEST(SettingsStore, ReadOnlyFileOpensForReading) {
    StorageDir tmp;
    SettingsStore::open(tmp.path())->setInt("Coins", 5);
    // tests/e2e/full_disk.sh covers a read-only mount for root, who ignores permission bits.
    std::filesystem::permissions(tmp.file("progress.db"), std::filesystem::perms::owner_read);
    // Asks whether the permission change took effect for this user. Where the file can still be
    // written the read-only path would not be reached, so the test is skipped.
    if (access(tmp.file("progress.db").c_str(), W_OK) == 0) GTEST_SKIP() << "running as root: permission bits do not bind";
    ScopedCapture log;
    auto store = SettingsStore::open(tmp.path());
    EXPECT_EQ(store->getInt("Coins", 0), 5);
    EXPECT_EQ(store->saveError(), "the save file is read-only (Permission denied)");
    EXPECT_FALSE(std::filesystem::exists(tmp.file("progress.db-shm"))) << "nothing is made beside a file we may not write";
}

TEST(SettingsStore, BatchCommitsAllOrNothing) {
    test::ExpectedErrorsCheck check;
    test::expectError("^settings: progress could not be saved to .* \\(the disk is full\\)");
    StorageDir tmp;
    test::FullDisk disk;
    ScopedCapture log;
    auto store = SettingsStore::open(tmp.path());
    {
        SettingsStore::Batch batch(*store);
        store->setInt("TotalCash", 200);
        store->setInt("LevelCash", 200);
        EXPECT_EQ(store->getInt("TotalCash", 0), 200) << "reads inside a batch see its writes";
        EXPECT_TRUE(SettingsStore::open(tmp.path())->all().empty()) << "nothing reaches the disk before the end";
        {
            // Only the end of the outermost batch commits. LevelOpen, set in here, must therefore
            // stay off the disk together with the two values before it.
            SettingsStore::Batch inner(*store);
            store->setInt("LevelOpen", 2);
        }
        EXPECT_TRUE(SettingsStore::open(tmp.path())->all().empty()) << "an inner batch does not commit";
    }
    const Rows won = {{"LevelCash", 200}, {"LevelOpen", 2}, {"TotalCash", 200}};
    EXPECT_EQ(SettingsStore::open(tmp.path())->all(), won);

    // The disk fills between writes: the batch lands as a whole once there is room again.
    {
        SettingsStore::Batch batch(*store);
        store->setInt("TotalCash", 400);
        // The disk fills between the two writes of one batch. If the first had been written
        // straight away, the file would show TotalCash 400 beside LevelCash 200; the commit at the
        // end fails as a whole and leaves both at 200.
        disk.set(true);
        store->setInt("LevelCash", 400);
    }
    EXPECT_EQ(SettingsStore::open(tmp.path())->all(), won);
    disk.set(false);
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(SettingsStore::open(tmp.path())->all(), (Rows{{"LevelCash", 400}, {"LevelOpen", 2}, {"TotalCash", 400}}));
}

TEST(SettingsStore, BatchKilledBetweenWritesLeavesNothing) {
    for (bool killInside : {true, false}) {
        SCOPED_TRACE(killInside ? "killed inside the batch" : "killed after it");
        StorageDir tmp;
        // Closed before the fork, since an SQLite connection must not be carried into a child
        // process. The child opens its own store.
        SettingsStore::open(tmp.path())->setInt("TotalCash", 100);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            auto store = SettingsStore::open(tmp.path());
            {
                SettingsStore::Batch batch(*store);
                store->setInt("TotalCash", 300);
                store->setInt("LevelCash", 200);
                // SIGKILL runs no destructors, so the batch never reaches its commit and the file
                // must keep only the 100 written before the fork.
                if (killInside) raise(SIGKILL);
                store->setInt("LevelOpen", 2);
            }
            // The batch has ended and committed, but the store is still open. All three values
            // must be there on the next opening without the store having been closed properly.
            raise(SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status));
        Rows expected = killInside ? Rows{{"TotalCash", 100}}
                                   : Rows{{"LevelCash", 200}, {"LevelOpen", 2}, {"TotalCash", 300}};
        EXPECT_EQ(SettingsStore::open(tmp.path())->all(), expected);
    }
}

TEST(SettingsStore, ChangesByAnotherProcessAreTakenInAndNeverOverwritten) {
    StorageDir tmp;
    auto game = SettingsStore::open(tmp.path());
    game->setInt("TotalCash", 1000);
    game->setInt("XP", 7);
    game->setInt("Old", 1);
    {
        auto tool = SettingsStore::open(tmp.path());
        tool->setInt("TotalCash", 5000);
        tool->setInt("Fresh", 9);
    }
    // The temporary connection closes at the end of this statement, so the deletion is committed
    // and its lock gone before the game's store writes again.
    RawDb(tmp.file("progress.db")).exec("DELETE FROM settings WHERE key='Old'");
    // Memory still holds the old view until the store looks; a write of another key looks first
    // and writes only that key.
    EXPECT_EQ(game->getInt("TotalCash", 0), 1000);
    // Writing XP makes the store take in the other changes first: TotalCash becomes 5000, Fresh
    // appears and Old goes. Had it written its whole view back, the file would hold 1000 again.
    game->setInt("XP", 8);
    EXPECT_EQ(game->getInt("TotalCash", 0), 5000);
    EXPECT_EQ(game->getInt("Fresh", 0), 9);
    EXPECT_FALSE(game->hasKey("Old"));
    EXPECT_EQ(SettingsStore::open(tmp.path())->all(), (Rows{{"Fresh", 9}, {"TotalCash", 5000}, {"XP", 8}}));

    // A batch looks before its reads, so a read-modify-write adds to the other process's value.
    SettingsStore::open(tmp.path())->setInt("TotalCash", 6000);
    {
        SettingsStore::Batch batch(*game);
        // Memory still holds 5000 from the last look, so without a fresh look at the start of the
        // batch this would give 5200. Reading 6000 first gives 6200.
        game->setInt("TotalCash", game->getInt("TotalCash", 0) + 200);
    }
    EXPECT_EQ(SettingsStore::open(tmp.path())->getInt("TotalCash", 0), 6200);

    SettingsStore::open(tmp.path())->setInt("XP", 50);
    // Takes in the other process's XP without a write or a batch to prompt it.
    game->refresh();
    EXPECT_EQ(game->getInt("XP", 0), 50);
}

TEST(SettingsStore, TwoInstancesOnOneDirectory) {
    StorageDir tmp;
    auto first = SettingsStore::open(tmp.path());
    auto second = SettingsStore::open(tmp.path());
    first->setInt("Coins", 1);
    second->setInt("Gems", 2);
    // The second instance has written Gems since this one's last write, and the rows below must
    // show that it survived.
    first->setInt("Coins", 3);
    EXPECT_EQ(SettingsStore::open(tmp.path())->all(), (Rows{{"Coins", 3}, {"Gems", 2}}));

    // Another instance holding the write lock makes a write wait for it, not fail.
    RawDb other(tmp.file("progress.db"));
    // IMMEDIATE takes the write lock at once, while a plain BEGIN would wait for the first write
    // and leave nothing for the store to wait on.
    other.exec("BEGIN IMMEDIATE");
    // The lock must be let go from another thread because setInt blocks this one. The thread uses
    // the connection by reference, so it is joined before that goes out of scope.
    std::thread release([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        other.exec("COMMIT");
    });
    EXPECT_NO_THROW(first->setInt("Coins", 4));
    release.join();
    EXPECT_EQ(SettingsStore::open(tmp.path())->getInt("Coins", 0), 4);
}

TEST(SettingsStore, AcknowledgedWritesSurviveKill) {
    StorageDir tmp;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The child only writes to the pipe and the parent only reads, so each closes the end it
        // does not use.
        close(fds[0]);
        try {
            auto store = SettingsStore::open(tmp.path());
            for (int i = 0; i < 1000000; ++i) {
                // The value is derived from the key, so a row that came back with another row's
                // value would be noticed: key 3 must hold 22.
                store->setInt("Key_" + std::to_string(i), i * 7 + 1);
                // A number is sent only after setInt has returned, which makes it an
                // acknowledgement: the parent may expect that row to survive whatever happens
                // next. An int is small enough for a pipe to take in one piece.
                if (write(fds[1], &i, sizeof i) != sizeof i) _exit(4);
            }
        } catch (...) {
            // The exit codes tell an exception (3) from a failed acknowledgement (4) in the status
            // that the parent prints.
            _exit(3);
        }
        _exit(0);
    }
    // The parent must drop its own copy of the write end, or the read loop would never see the end
    // of the pipe after the child has died.
    close(fds[1]);

    // Kill once a fair number of writes are through, then take the acknowledgements already in flight.
    std::vector<int> acked;
    int i = 0;
    while (read(fds[0], &i, sizeof i) == sizeof i) {
        acked.push_back(i);
        // Equality sends the signal once, at the 300th number. The loop then goes on until the
        // pipe is empty, so writes acknowledged before the child died are checked as well.
        if (acked.size() == 300) kill(pid, SIGKILL);
    }
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // A child that stopped by itself, by an exit code or by finishing its loop, would prove
    // nothing about a kill, so only SIGKILL is accepted.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended with status " << status;
    ASSERT_GE(acked.size(), 300u);

    auto store = SettingsStore::open(tmp.path());
    for (int k : acked) {
        // The default -1 is no value the child writes, as i * 7 + 1 is at least 1, so a lost row
        // cannot pass for a kept one.
        ASSERT_EQ(store->getInt("Key_" + std::to_string(k), -1), k * 7 + 1) << "acknowledged write " << k << " lost";
    }
    // At most the one write in progress at the kill may have landed without its acknowledgement.
    EXPECT_LE(store->all().size(), acked.size() + 1);
}

}  // namespace
}  // namespace rm
