#pragma once
// The SQLite side of the settings store: opening and checking progress.db, reading its rows, and
// saying in a player's words why a write failed. Used by settings_store.cpp only.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/storage/settings_store.h"

struct sqlite3_stmt;

namespace rm {

/// How long a tool's write waits for a lock held by another process.
constexpr int kLockWaitMs = 5000;

/// The file itself is unusable (not a database, damaged, foreign schema): it may be moved aside.
struct BadSettingsFile {
    std::string reason;
};

/// The file can perhaps be read but not written (full disk, read-only file or directory, I/O error).
struct UnwritableSettings {
    std::string reason;
};

/// An open, checked, writable connection with its prepared statements.
struct SettingsStore::Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* deleteAll = nullptr;
    ~Connection();
};

/// Opens path read-write in WAL mode, creating the schema; throws BadSettingsFile,
/// UnwritableSettings (before SQLite touches a file it may not write, so that no sidecar is made
/// for it) or SettingsError (newer schema, lock held past the busy timeout).
std::unique_ptr<SettingsStore::Connection> connectWritable(const std::string& path, const char* vfs);
/// Every valid row of the settings table; rows that do not fit are skipped with a warning.
std::unordered_map<std::string, int> readSettingsRows(sqlite3* db, const std::string& path);
/// The rows of a file that cannot be written, write-ahead log included, read without creating or
/// growing any file beside it (a file that may not be written at all is read from a private copy).
std::unordered_map<std::string, int> readSettingsReadOnly(const std::string& path, const char* vfs);
/// PRAGMA data_version: changes when another connection commits; -1 when it cannot be read.
int settingsDataVersion(sqlite3* db);
/// Why a statement failed, in words: "the disk is full", "the save file is read-only", or SQLite's
/// message with the system's cause ("unable to open database file (Permission denied)").
std::string settingsFailureReason(sqlite3* db, int rc, const std::string& path);
/// Renames path and its -wal and -shm aside; returns the new name. Throws SettingsError.
std::string moveSettingsAside(const std::string& path);

}  // namespace rm
