#include "engine/storage/settings_store.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include <sqlite3.h>

#include "engine/core/log.h"

namespace rm {

namespace {

constexpr int kBusyTimeoutMs = 5000;

// IF NOT EXISTS: two instances may both see version 0 and run this one after the other.
constexpr const char* kCreateSchema =
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
    "PRAGMA user_version=1";
static_assert(SettingsStore::kSchemaVersion == 1, "kCreateSchema writes the schema version");

// Raised while opening when the file itself is unusable (not a database, damaged, foreign schema).
// Only this leads to moving the file aside; locks and I/O errors throw SettingsError instead, because
// a player's progress must never be thrown away over a transient fault.
struct BadFile {
    std::string reason;
};

bool isBadFileCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

[[noreturn]] void fail(sqlite3* db, int rc, const std::string& doing) {
    std::string message = sqlite3_errmsg(db);
    if (isBadFileCode(rc)) throw BadFile{message};
    throw SettingsError(doing + ": " + message);
}

void exec(sqlite3* db, const char* sql, const std::string& doing) {
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) fail(db, rc, doing);
}

// Finalizes on every path out of the open sequence.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

// Runs a pragma that yields one row and returns its first column as text.
std::string pragmaText(sqlite3* db, const char* sql, const std::string& doing) {
    Statement s;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s.stmt, nullptr);
    if (rc != SQLITE_OK) fail(db, rc, doing);
    rc = sqlite3_step(s.stmt);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(s.stmt, 0);
        return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
    }
    if (rc != SQLITE_DONE) fail(db, rc, doing);
    return std::string();
}

int pragmaInt(sqlite3* db, const char* sql, const std::string& doing) {
    Statement s;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s.stmt, nullptr);
    if (rc != SQLITE_OK) fail(db, rc, doing);
    rc = sqlite3_step(s.stmt);
    if (rc == SQLITE_ROW) return sqlite3_column_int(s.stmt, 0);
    if (rc != SQLITE_DONE) fail(db, rc, doing);
    return 0;
}

sqlite3* openConnection(const std::string& path) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        throw SettingsError("cannot open " + path + ": " + message);
    }
    sqlite3_extended_result_codes(db, 1);
    return db;
}

bool pathExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

// Renames the database and its WAL and shared-memory files out of the way; returns the new name of
// the database. The WAL must go too: left behind, it would be replayed onto the fresh database.
std::string moveAside(const std::string& path) {
    std::string base = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string target = base;
    for (int n = 2; pathExists(target) || pathExists(target + "-wal"); ++n) {
        target = base + "." + std::to_string(n);
    }
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::string from = path + suffix;
        if (!pathExists(from)) continue;
        std::error_code ec;
        std::filesystem::rename(from, target + suffix, ec);
        if (ec) {
            throw SettingsError("cannot move damaged " + from + " aside to " + target + suffix + ": " +
                                ec.message());
        }
    }
    return target;
}

}  // namespace

SettingsStore::SettingsStore(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

SettingsStore::~SettingsStore() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(deleteAll_);
    sqlite3_close(db_);
}

std::unique_ptr<SettingsStore> SettingsStore::openChecked(const std::string& path) {
    // Built first so that its destructor closes the connection on every failure below.
    sqlite3* db = openConnection(path);
    std::unique_ptr<SettingsStore> store(new SettingsStore(db, path));
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    const std::string doing = "cannot read " + path;
    try {
        // Reading the header is the first thing quick_check does, so a file that is not a database at
        // all surfaces here as SQLITE_NOTADB.
        std::string check = pragmaText(db, "PRAGMA quick_check(1)", doing);
        if (check != "ok") throw BadFile{"integrity check: " + check};

        // Checked before anything is changed: a newer game may rely on another journal mode or schema.
        int version = pragmaInt(db, "PRAGMA user_version", doing);
        if (version > kSchemaVersion) {
            throw SettingsError(path + " was written by a newer version of the game (schema " +
                                std::to_string(version) + ", this build knows " + std::to_string(kSchemaVersion) +
                                "); it was left untouched");
        }
        if (sqlite3_db_readonly(db, "main") == 1) throw SettingsError(path + " is read-only");

        std::string mode = pragmaText(db, "PRAGMA journal_mode=WAL", doing);
        if (mode != "wal") {
            // Rollback journaling with synchronous=FULL is just as durable, only slower; some
            // filesystems cannot host WAL's shared memory file.
            logWarning("settings: " + path + " stays in journal mode '" + mode + "', WAL is unavailable");
        }
        exec(db, "PRAGMA synchronous=FULL", doing);

        if (version == 0) {
            // IMMEDIATE so that two instances starting together create the table one after the other.
            exec(db, "BEGIN IMMEDIATE", "cannot create " + path);
            try {
                exec(db, kCreateSchema, "cannot create " + path);
                // Inside the transaction, so that a foreign table of the same name is not stamped
                // with our version before the file is rejected.
                store->prepareStatements();
                exec(db, "COMMIT", "cannot create " + path);
            } catch (...) {
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
                throw;
            }
        } else {
            store->prepareStatements();
        }
        store->loadRows();
    } catch (const BadFile&) {
        // Closing normally would checkpoint the WAL into the damaged file and delete it; whoever
        // looks at the moved-aside copy needs both exactly as they were.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        throw;
    }
    return store;
}

std::unique_ptr<SettingsStore> SettingsStore::open(const std::string& dataDir) {
    const std::string path = dataDir + "/" + kFileName;
    try {
        return openChecked(path);
    } catch (const BadFile& bad) {
        std::string moved = moveAside(path);
        std::unique_ptr<SettingsStore> fresh;
        try {
            fresh = openChecked(path);
        } catch (const BadFile& again) {
            throw SettingsError("cannot create a fresh " + path + ": " + again.reason);
        }
        logError("saved progress was reset: " + path + " could not be read (" + bad.reason +
                 "); the old file was moved to " + moved);
        return fresh;
    }
}

std::unique_ptr<SettingsStore> SettingsStore::inMemory() {
    sqlite3* db = openConnection(":memory:");
    std::unique_ptr<SettingsStore> store(new SettingsStore(db, ":memory:"));
    try {
        exec(db, kCreateSchema, "cannot create in-memory settings");
        store->prepareStatements();
    } catch (const BadFile& bad) {
        throw SettingsError("cannot create in-memory settings: " + bad.reason);
    }
    return store;
}

void SettingsStore::prepareStatements() {
    // A table that exists but lacks our columns or key constraint fails here with SQLITE_ERROR; that
    // is a file we did not write, so it counts as unreadable rather than as a transient fault.
    auto prepare = [this](const char* sql, sqlite3_stmt** out) {
        int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
        if ((rc & 0xff) == SQLITE_ERROR) throw BadFile{std::string("unexpected schema: ") + sqlite3_errmsg(db_)};
        if (rc != SQLITE_OK) fail(db_, rc, "cannot prepare settings statements for " + path_);
    };
    prepare("INSERT INTO settings(key, value) VALUES(?1, ?2) "
            "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
            &upsert_);
    prepare("DELETE FROM settings", &deleteAll_);
}

void SettingsStore::loadRows() {
    Statement s;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM settings", -1, &s.stmt, nullptr);
    if (rc != SQLITE_OK) fail(db_, rc, "cannot read " + path_);
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 0));
        std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(s.stmt, 0)));
        // Only a hand-edited file holds these; the rest of the progress is still good, so skip the row.
        if (sqlite3_column_type(s.stmt, 1) != SQLITE_INTEGER) {
            logWarning("settings: ignoring saved key '" + key + "' in " + path_ + ": its value is not an integer");
            continue;
        }
        sqlite3_int64 value = sqlite3_column_int64(s.stmt, 1);
        if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
            logWarning("settings: ignoring saved key '" + key + "' in " + path_ + ": value " +
                       std::to_string(static_cast<long long>(value)) + " does not fit in 32 bits");
            continue;
        }
        values_[key] = static_cast<int>(value);
    }
    if (rc != SQLITE_DONE) fail(db_, rc, "cannot read " + path_);
}

int SettingsStore::getInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

bool SettingsStore::hasKey(const std::string& key) const { return values_.count(key) != 0; }

void SettingsStore::setInt(const std::string& key, int value) {
    // Autocommit: the statement is its own transaction, durable (synchronous=FULL) when step returns.
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, value);
    int rc = sqlite3_step(upsert_);
    std::string message = rc == SQLITE_DONE ? std::string() : std::string(sqlite3_errmsg(db_));
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);  // the key was bound without a copy
    if (rc != SQLITE_DONE) throw SettingsError("cannot save setting '" + key + "' to " + path_ + ": " + message);
    values_[key] = value;
}

void SettingsStore::clearAll() {
    int rc = sqlite3_step(deleteAll_);
    std::string message = rc == SQLITE_DONE ? std::string() : std::string(sqlite3_errmsg(db_));
    sqlite3_reset(deleteAll_);
    if (rc != SQLITE_DONE) throw SettingsError("cannot clear settings in " + path_ + ": " + message);
    values_.clear();
}

std::vector<std::pair<std::string, int>> SettingsStore::all() const {
    std::vector<std::pair<std::string, int>> rows(values_.begin(), values_.end());
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return rows;
}

}  // namespace rm
