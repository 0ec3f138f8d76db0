#pragma once
// Saved progress and options: string keys, 32-bit integer values. Reads are served from memory;
// every write is committed to SQLite before it returns, so a write that returned survives kill -9.
// Not thread-safe: the game uses it from the main thread, tools from their only thread.
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace rm {

/// Thrown when the store cannot be opened or a write cannot be committed; what() says why.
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
    // (with its -wal and -shm), one error line is logged and a fresh store is returned. A newer schema,
    // a lock held past the busy timeout or an I/O failure throws instead: those files are kept as they are.
    /// Opens or creates progress.db in the existing dataDir and loads every row; throws SettingsError.
    static std::unique_ptr<SettingsStore> open(const std::string& dataDir);
    /// A store with no file behind it: same behaviour, nothing survives the process.
    static std::unique_ptr<SettingsStore> inMemory();

    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// Value of key from memory, or defaultValue when the key was never set.
    int getInt(const std::string& key, int defaultValue) const;
    /// Commits key=value, then updates memory; on failure throws SettingsError and memory is unchanged.
    void setInt(const std::string& key, int value);
    /// True when key holds a value.
    bool hasKey(const std::string& key) const;
    /// Every key with its value, sorted by key (byte order).
    std::vector<std::pair<std::string, int>> all() const;
    /// Deletes every key on disk, then in memory; on failure throws SettingsError and memory is unchanged.
    void clearAll();
    /// Path of the database file, or ":memory:" for an in-memory store.
    const std::string& path() const { return path_; }

private:
    SettingsStore(sqlite3* db, std::string path);
    static std::unique_ptr<SettingsStore> openChecked(const std::string& path);
    void prepareStatements();
    void loadRows();

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    std::string path_;
    std::unordered_map<std::string, int> values_;
};

}  // namespace rm
