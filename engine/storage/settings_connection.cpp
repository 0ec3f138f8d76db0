#include "engine/storage/settings_connection.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <limits>
#include <system_error>
#include <vector>

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/core/regular_file.h"

namespace rm {

namespace {

// IF NOT EXISTS: two instances may both see version 0 and run this one after the other.
constexpr const char* kCreateSchema =
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
    "PRAGMA user_version=1";
static_assert(SettingsStore::kSchemaVersion == 1, "kCreateSchema writes the schema version");

bool isBadFileCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Faults of the medium rather than of the file or of another instance: the values may still be
// readable, and a later write may succeed once space is freed.
bool isUnwritableCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_FULL || primary == SQLITE_IOERR || primary == SQLITE_READONLY ||
           primary == SQLITE_CANTOPEN || primary == SQLITE_PERM;
}

// SQLite's message with the system's cause where there is one.
std::string messageOf(sqlite3* db, int rc) {
    std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    int error = db ? sqlite3_system_errno(db) : 0;
    if (error != 0) message += std::string(" (") + std::strerror(error) + ")";
    return message;
}

// Bad files and unwritable media are told apart from locks (SettingsError) so that a player's
// progress is never thrown away, nor written off, over a transient fault.
[[noreturn]] void fail(sqlite3* db, int rc, const std::string& path, const std::string& doing) {
    if (isBadFileCode(rc)) throw BadSettingsFile{sqlite3_errmsg(db)};
    if (isUnwritableCode(rc)) throw UnwritableSettings{settingsFailureReason(db, rc, path)};
    throw SettingsError(doing + ": " + messageOf(db, rc));
}

void exec(sqlite3* db, const char* sql, const std::string& path, const std::string& doing) {
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) fail(db, rc, path, doing);
}

// Finalizes on every path out of the open sequence.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

// Closes on every path out unless released.
struct Db {
    sqlite3* db = nullptr;
    ~Db() { sqlite3_close(db); }
};

// Runs a pragma that yields one row and returns its first column as text.
std::string pragmaText(sqlite3* db, const char* sql, const std::string& path, const std::string& doing) {
    Statement s;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s.stmt, nullptr);
    if (rc != SQLITE_OK) fail(db, rc, path, doing);
    rc = sqlite3_step(s.stmt);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(s.stmt, 0);
        return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
    }
    if (rc != SQLITE_DONE) fail(db, rc, path, doing);
    return std::string();
}

int pragmaInt(sqlite3* db, const char* sql, const std::string& path, const std::string& doing) {
    return std::atoi(pragmaText(db, sql, path, doing).c_str());
}

sqlite3* openConnection(const std::string& path, int flags, const char* vfs) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, vfs);
    if (rc != SQLITE_OK) {
        std::string message = messageOf(db, rc);
        sqlite3_close(db);
        if (isUnwritableCode(rc) && (flags & SQLITE_OPEN_CREATE))
            throw UnwritableSettings{"cannot open " + path + ": " + message};
        throw SettingsError("cannot open " + path + ": " + message);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kLockWaitMs);
    return db;
}

bool pathExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

std::string directoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

bool noSpaceLeft(const std::string& path) {
    struct statvfs fs {};
    return ::statvfs(directoryOf(path).c_str(), &fs) == 0 && fs.f_bavail == 0;
}

// SQLite makes the -wal and -shm files with the database's permissions, and a read-only -shm
// makes every later write fail. So a file we may not write is never opened for writing, and
// sidecars left less writable than the database (by an older build) are given its permissions.
void checkWritable(const std::string& path) {
    struct stat db {};
    if (::stat(path.c_str(), &db) != 0) return;  // made afresh, with the directory's say
    if (!S_ISREG(db.st_mode)) throw SettingsError("cannot open " + path + ": it is not a regular file");
    if (::access(path.c_str(), W_OK) != 0) {
        int error = errno;
        if (error == EROFS) throw UnwritableSettings{"the save file is read-only (it is on a read-only file system)"};
        throw UnwritableSettings{std::string("the save file is read-only (") + std::strerror(error) + ")"};
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        struct stat side {};
        std::string sidecar = path + suffix;
        if (::lstat(sidecar.c_str(), &side) != 0 || !S_ISREG(side.st_mode)) continue;
        if ((side.st_mode & db.st_mode & 0222) != (db.st_mode & 0222) && side.st_uid == ::geteuid())
            ::chmod(sidecar.c_str(), (side.st_mode | (db.st_mode & 0222)) & 07777);
    }
}

}  // namespace

SettingsStore::Connection::~Connection() {
    sqlite3_finalize(upsert);
    sqlite3_finalize(deleteAll);
    sqlite3_close(db);
}

std::string settingsFailureReason(sqlite3* db, int rc, const std::string& path) {
    int primary = rc & 0xff;
    // SQLite reports a full disk as SQLITE_FULL when the database or journal cannot grow, but as
    // a plain I/O error when the shared-memory index cannot; errno and the free space tell.
    if (primary == SQLITE_FULL || (db && sqlite3_system_errno(db) == ENOSPC) ||
        ((primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) && noSpaceLeft(path)))
        return "the disk is full";
    if (primary == SQLITE_READONLY || (db && sqlite3_system_errno(db) == EROFS)) return "the save file is read-only";
    return messageOf(db, rc);
}

std::unique_ptr<SettingsStore::Connection> connectWritable(const std::string& path, const char* vfs) {
    if (path != ":memory:") checkWritable(path);
    auto conn = std::make_unique<SettingsStore::Connection>();
    conn->db = openConnection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs);
    sqlite3* db = conn->db;
    const std::string doing = "cannot read " + path;
    try {
        // Reading the header is the first thing quick_check does, so a file that is not a database at
        // all surfaces here as SQLITE_NOTADB.
        std::string check = pragmaText(db, "PRAGMA quick_check(1)", path, doing);
        if (check != "ok") throw BadSettingsFile{"integrity check: " + check};

        // Checked before anything is changed: a newer game may rely on another journal mode or schema.
        int version = pragmaInt(db, "PRAGMA user_version", path, doing);
        if (version > SettingsStore::kSchemaVersion) {
            throw SettingsError(path + " was written by a newer version of the game (schema " +
                                std::to_string(version) + ", this build knows " +
                                std::to_string(SettingsStore::kSchemaVersion) + "); it was left untouched");
        }
        if (sqlite3_db_readonly(db, "main") == 1) throw UnwritableSettings{"the save file is read-only"};

        std::string mode = pragmaText(db, "PRAGMA journal_mode=WAL", path, doing);
        if (mode != "wal" && path != ":memory:") {
            // Rollback journaling with synchronous=FULL is just as durable, only slower; some
            // filesystems cannot host WAL's shared memory file.
            logWarning("settings: " + path + " stays in journal mode '" + mode + "', WAL is unavailable");
        }
        exec(db, "PRAGMA synchronous=FULL", path, doing);

        // A table that exists but lacks our columns or key constraint fails to prepare with
        // SQLITE_ERROR; that is a file we did not write, so it counts as unreadable.
        auto prepare = [&](const char* sql, sqlite3_stmt** out) {
            int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
            if ((rc & 0xff) == SQLITE_ERROR) throw BadSettingsFile{std::string("unexpected schema: ") + sqlite3_errmsg(db)};
            if (rc != SQLITE_OK) fail(db, rc, path, "cannot prepare settings statements for " + path);
        };
        auto prepareAll = [&] {
            prepare("INSERT INTO settings(key, value) VALUES(?1, ?2) "
                    "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                    &conn->upsert);
            prepare("DELETE FROM settings", &conn->deleteAll);
        };
        if (version == 0) {
            // IMMEDIATE so that two instances starting together create the table one after the other.
            exec(db, "BEGIN IMMEDIATE", path, "cannot create " + path);
            try {
                exec(db, kCreateSchema, path, "cannot create " + path);
                // Inside the transaction, so that a foreign table of the same name is not stamped
                // with our version before the file is rejected.
                prepareAll();
                exec(db, "COMMIT", path, "cannot create " + path);
            } catch (...) {
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
                throw;
            }
        } else {
            prepareAll();
        }
    } catch (const BadSettingsFile&) {
        // Closing normally would checkpoint the WAL into the damaged file and delete it; whoever
        // looks at the moved-aside copy needs both exactly as they were.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        throw;
    }
    return conn;
}

std::unordered_map<std::string, int> readSettingsRows(sqlite3* db, const std::string& path) {
    std::unordered_map<std::string, int> rows;
    Statement s;
    int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &s.stmt, nullptr);
    if (rc != SQLITE_OK) throw SettingsError("cannot read " + path + ": " + sqlite3_errmsg(db));
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 0));
        std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(s.stmt, 0)));
        // Only a hand-edited file holds these; the rest of the progress is still good, so skip the row.
        if (key.empty()) {
            logWarning("settings: ignoring a saved key in " + path + ": the key is empty");
            continue;
        }
        if (sqlite3_column_type(s.stmt, 1) != SQLITE_INTEGER) {
            logWarning("settings: ignoring saved key '" + key + "' in " + path + ": its value is not an integer");
            continue;
        }
        sqlite3_int64 value = sqlite3_column_int64(s.stmt, 1);
        if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
            logWarning("settings: ignoring saved key '" + key + "' in " + path + ": value " +
                       std::to_string(static_cast<long long>(value)) + " does not fit in 32 bits");
            continue;
        }
        rows[key] = static_cast<int>(value);
    }
    if (rc != SQLITE_DONE) throw SettingsError("cannot read " + path + ": " + sqlite3_errmsg(db));
    return rows;
}

namespace {

// file: URI of a path, for the immutable open below.
std::string fileUri(const std::string& path, const char* query) {
    static const char digits[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += digits[c >> 4];
            uri += digits[c & 15];
        }
    }
    return uri + "?" + query;
}

std::unordered_map<std::string, int> readOpenRows(sqlite3* db, const std::string& path, bool exclusive) {
    const std::string doing = "cannot read " + path;
    // Exclusive locking keeps WAL's index in process memory, so no -shm file has to grow: that
    // is what fails first on a full disk.
    if (exclusive) pragmaText(db, "PRAGMA locking_mode=EXCLUSIVE", path, doing);
    int version = pragmaInt(db, "PRAGMA user_version", path, doing);
    if (version > SettingsStore::kSchemaVersion)
        throw SettingsError(path + " was written by a newer version of the game; it was left untouched");
    if (pragmaText(db, "SELECT count(*) FROM sqlite_master WHERE name='settings'", path, doing) == "0") return {};
    return readSettingsRows(db, path);
}

constexpr size_t kMaxCopiedBytes = 64u << 20;

// A directory of our own under $TMPDIR (else /tmp), removed with everything in it.
class PrivateDir {
public:
    PrivateDir() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/roadmorph-read-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (::mkdtemp(name.data())) path_ = name.data();
    }
    ~PrivateDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

bool copyInto(const std::string& from, const std::string& to) {
    std::string bytes;
    try {
        bytes = readRegularFile(from, kMaxCopiedBytes);
    } catch (const FileReadError& e) {
        throw SettingsError("cannot read " + from + ": " + e.what());
    }
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

// The database and its write-ahead log copied where they can be opened as usual, so that the
// changes still in the log (an unclean exit) are read too; nothing is made beside the original.
// Empty when no copy can be made.
std::optional<std::unordered_map<std::string, int>> readPrivateCopy(const std::string& path) {
    PrivateDir dir;
    if (dir.path().empty()) return std::nullopt;
    const std::string copy = dir.path() + "/" + SettingsStore::kFileName;
    if (!copyInto(path, copy)) return std::nullopt;
    if (pathExists(path + "-wal") && !copyInto(path + "-wal", copy + "-wal")) return std::nullopt;
    Db conn{openConnection(copy, SQLITE_OPEN_READWRITE, nullptr)};
    return readOpenRows(conn.db, path, false);
}

}  // namespace

std::unordered_map<std::string, int> readSettingsReadOnly(const std::string& path, const char* vfs) {
    if (!pathExists(path)) return {};
    const std::string doing = "cannot read " + path;
    try {
        if (::access(path.c_str(), W_OK) == 0) {
            try {
                // A full disk: SQLite may open the file for writing, and nothing has to grow. The
                // connection is closed right after, so no lock outlives the load.
                Db conn{openConnection(path, SQLITE_OPEN_READWRITE, vfs)};
                return readOpenRows(conn.db, path, true);
            } catch (const UnwritableSettings&) {
                // read from a copy below
            }
        }
        if (auto rows = readPrivateCopy(path)) return *rows;
        // No room for a copy either: the database file alone, as the last clean close left it.
        logWarning("settings: " + path + " is read without its write-ahead log; the latest changes may be missing");
        Db conn{openConnection(fileUri(path, "immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, vfs)};
        return readOpenRows(conn.db, path, false);
    } catch (const BadSettingsFile& bad) {
        throw SettingsError(doing + ": " + bad.reason);
    } catch (const UnwritableSettings& unwritable) {
        throw SettingsError(doing + ": " + unwritable.reason);
    }
}

int settingsDataVersion(sqlite3* db) {
    Statement s;
    if (sqlite3_prepare_v2(db, "PRAGMA data_version", -1, &s.stmt, nullptr) != SQLITE_OK) return -1;
    if (sqlite3_step(s.stmt) != SQLITE_ROW) return -1;
    return sqlite3_column_int(s.stmt, 0);
}

std::string moveSettingsAside(const std::string& path) {
    // The WAL must go too: left behind, it would be replayed onto the fresh database.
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

}  // namespace rm
