#pragma once
// Saved progress and options: string keys, 32-bit integer values. Reads are served from memory.
// A write goes to memory at once and is committed to SQLite before it returns; when the commit
// fails (a full disk, a read-only file) the value stays in memory, the key stays pending, the
// failure is reported by saveError() and every later write tries the pending keys again. Writes
// inside a Batch commit together when the outermost batch closes: all of them or none.
// Changes committed by another process are picked up before a write and on refresh(); a key this
// store has not changed itself is never written, so such changes are not overwritten, and an
// addition (addInt) is added to whatever is on disk when it commits. A lock held by another
// process is waited for (tools) or, with waitForLocks(false) (the game), leaves the change
// pending for the next flush(), so a frame never waits for it. Empty keys are refused.
// Not thread-safe: the game uses it from the main thread, tools from their only thread.
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

struct sqlite3;

namespace rm {

/// Thrown when the store cannot be opened or cleared; what() says why.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Key/value store of 32-bit integers backed by `progress.db` in the data directory.
class SettingsStore {
public:
    /// Schema version written to `PRAGMA user_version`; files with a higher one are refused.
    static constexpr int kSchemaVersion = 1;
    /// Name of the database file inside the data directory.
    static constexpr const char* kFileName = "progress.db";

    // A file that is not a database or fails its check is moved to progress.db.corrupt-<unix time>
    // (with its -wal and -shm), one error line is logged and a fresh store is returned. A file that
    // can be read but not written (full disk, read-only) opens with its values and saveError() set.
    // A newer schema or a lock held past the busy timeout throws: those files are kept as they are.
    /// Opens or creates progress.db in the existing dataDir and loads every row; throws SettingsError.
    /// `vfs` names a registered SQLite VFS (tests inject I/O faults with one); null is the default.
    static std::unique_ptr<SettingsStore> open(const std::string& dataDir, const char* vfs = nullptr);
    /// A store with no file behind it: same behaviour, nothing survives the process.
    static std::unique_ptr<SettingsStore> inMemory();

    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// Value of key from memory, or defaultValue when the key was never set.
    int getInt(const std::string& key, int defaultValue) const;
    /// Sets key in memory and, outside a batch, commits every pending key; never throws.
    void setInt(const std::string& key, int value);
    /// Adds delta to key (saturating at the 32-bit limits) like setInt; on disk the delta is added
    /// to the value committed by then, so additions made by several processes all count.
    void addInt(const std::string& key, int delta);
    /// True when key holds a value.
    bool hasKey(const std::string& key) const;
    /// Every key with its value, sorted by key (byte order).
    std::vector<std::pair<std::string, int>> all() const;
    /// Deletes every key on disk, then in memory; on failure throws SettingsError and memory is unchanged.
    void clearAll();
    /// Commits the pending keys in one transaction; true when nothing is left pending.
    bool flush();
    /// True when some change is not on disk yet.
    bool hasPending() const { return !pending_.empty(); }
    /// false: a write never waits for another process's lock, it stays pending (waitingForLock()).
    void waitForLocks(bool wait);
    /// True while the latest commit found the file locked by another process; flush() again later.
    bool waitingForLock() const { return lockedOut_; }
    /// Takes in the values another process committed since the last look (keys pending here keep ours).
    void refresh();
    /// Why the latest commit failed, e.g. "the disk is full"; empty while every write is on disk.
    const std::string& saveError() const { return saveError_; }
    /// Path of the database file, or ":memory:" for an in-memory store.
    const std::string& path() const { return path_; }

    /// Groups the writes of one game step: it refreshes on opening, and the outermost one commits
    /// them all in one transaction when it closes. Reads inside see the new values at once.
    class Batch {
    public:
        explicit Batch(SettingsStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        SettingsStore& store_;
    };

    /// The open SQLite connection and its statements (engine/storage/settings_connection.h).
    struct Connection;

private:
    SettingsStore(std::string path, const char* vfs);
    bool reconnect();
    void noteFailure(const std::string& reason);
    int writePending();  ///< SQLite's result of upserting every pending key
    void change(const std::string& key, int value);

    std::unique_ptr<Connection> conn_;
    std::string path_;
    std::string vfs_;
    std::unordered_map<std::string, int> values_;
    std::unordered_set<std::string> pending_;
    std::unordered_map<std::string, long long> deltas_;  ///< pending keys changed by additions alone
    bool waitForLocks_ = true;
    bool lockedOut_ = false;
    int batchDepth_ = 0;
    int dataVersion_ = -1;
    std::string saveError_;
};

}  // namespace rm
