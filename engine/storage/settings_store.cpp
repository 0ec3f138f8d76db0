/*
 * Serves settings from a map in memory and writes changes through to SQLite. Each write updates
 * values_ and marks the key in pending_; flush() then takes the write lock, merges what other
 * processes committed through refresh(), upserts the pending keys and commits. Keys in deltas_ are
 * a subset of pending_ whose value is recomputed from the disk row during that merge. An open
 * Batch holds the flush back until the outermost one closes. Without a connection the store works
 * from memory, and flush() tries to reconnect first.
 */
#include "engine/storage/settings_store.h"

#include <algorithm>
#include <limits>

#include <sqlite3.h>

#include "engine/core/log.h"
#include "engine/storage/settings_connection.h"

namespace rm {

SettingsStore::SettingsStore(std::string path, const char* vfs) : path_(std::move(path)), vfs_(vfs ? vfs : "") {}

// Defined here because unique_ptr needs the complete Connection type to delete it. Changes still
// pending are not flushed.
SettingsStore::~SettingsStore() = default;

std::unique_ptr<SettingsStore> SettingsStore::open(const std::string& dataDir, const char* vfs) {
    const std::string path = dataDir + "/" + kFileName;
    std::unique_ptr<SettingsStore> store(new SettingsStore(path, vfs));
    try {
        try {
            store->conn_ = connectWritable(path, vfs);
        } catch (const BadSettingsFile& bad) {
            // Unwinding has already closed the failed connection, so the files are no longer open
            // here when they are renamed.
            std::string moved = moveSettingsAside(path);
            try {
                store->conn_ = connectWritable(path, vfs);
            } catch (const BadSettingsFile& again) {
                throw SettingsError("cannot create a fresh " + path + ": " + again.reason);
            }
            logError("saved progress was reset: " + path + " could not be read (" + bad.reason +
                     "); the old file was moved to " + moved);
        }
    } catch (const UnwritableSettings& unwritable) {
        // The game still starts and plays with what is on disk; every write tries again.
        store->values_ = readSettingsReadOnly(path, vfs);
        // conn_ stays null, so the next flush() reconnects. Setting the reason directly also keeps
        // noteFailure() from logging an error for a failure already warned about here.
        store->saveError_ = unwritable.reason;
        logWarning("settings: progress cannot be saved to " + path + " (" + unwritable.reason +
                   "); changes are kept in memory until it can");
        return store;
    }
    store->values_ = readSettingsRows(store->conn_->db, path);
    store->dataVersion_ = settingsDataVersion(store->conn_->db);
    return store;
}

std::unique_ptr<SettingsStore> SettingsStore::inMemory() {
    std::unique_ptr<SettingsStore> store(new SettingsStore(":memory:", nullptr));
    try {
        store->conn_ = connectWritable(":memory:", nullptr);
    } catch (const BadSettingsFile& bad) {
        // BadSettingsFile and UnwritableSettings are plain structs, not std::exception types, so
        // callers get them converted to SettingsError.
        throw SettingsError("cannot create in-memory settings: " + bad.reason);
    } catch (const UnwritableSettings& unwritable) {
        throw SettingsError("cannot create in-memory settings: " + unwritable.reason);
    }
    return store;
}

int SettingsStore::getInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

bool SettingsStore::hasKey(const std::string& key) const { return values_.count(key) != 0; }

namespace {

int saturated(long long value) {
    // For example, 2147483647 + 1 arrives as 2147483648 and is clamped back to 2147483647.
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// readSettingsRows() skips empty keys, so a value stored under one would not come back after a
// restart.
bool refusedKey(const std::string& key) {
    if (!key.empty()) return false;
    logWarning("settings: a write with an empty key was refused");
    return true;
}

}  // namespace

void SettingsStore::change(const std::string& key, int value) {
    values_[key] = value;
    pending_.insert(key);
    // The result is ignored on purpose: after a failed commit the key is still in pending_ and
    // goes out with a later flush.
    if (batchDepth_ == 0) flush();
}

void SettingsStore::setInt(const std::string& key, int value) {
    if (refusedKey(key)) return;
    // Drops earlier additions; otherwise, with 10 on disk and a pending +5, setting 3 could be
    // turned back into 15 by refresh().
    deltas_.erase(key);
    change(key, value);
}

void SettingsStore::addInt(const std::string& key, int delta) {
    if (refusedKey(key)) return;
    // A key set outright since the last commit stays an outright value; otherwise the additions
    // add up until they are committed on top of what is on disk by then.
    if (!pending_.count(key) || deltas_.count(key)) deltas_[key] += delta;
    // The sum is made in long long so that it cannot overflow before it is clamped. A missing key
    // counts as 0.
    change(key, saturated(static_cast<long long>(getInt(key, 0)) + delta));
}

void SettingsStore::waitForLocks(bool wait) {
    waitForLocks_ = wait;
    if (conn_) sqlite3_busy_timeout(conn_->db, wait ? kLockWaitMs : 0);
}

bool SettingsStore::reconnect() {
    try {
        conn_ = connectWritable(path_, vfs_.empty() ? nullptr : vfs_.c_str());
        // A new connection starts with the kLockWaitMs timeout, so the remembered choice has to be
        // applied again.
        waitForLocks(waitForLocks_);
        dataVersion_ = -1;  // whatever changed on disk meanwhile is taken in before the write
        return true;
    } catch (const BadSettingsFile& bad) {
        // Unlike open(), this leaves a bad file where it is; the pending values stay in memory.
        noteFailure(bad.reason);
    } catch (const UnwritableSettings& unwritable) {
        noteFailure(unwritable.reason);
    } catch (const SettingsError& e) {
        noteFailure(e.what());
    }
    return false;
}

void SettingsStore::noteFailure(const std::string& reason) {
    // Logs only the first of a run of failures; flush() empties saveError_ on success, which arms
    // the message again.
    if (saveError_.empty()) {
        logError("settings: progress could not be saved to " + path_ + " (" + reason +
                 "); it is kept in memory and saved with the next write");
    }
    saveError_ = reason;
}

bool SettingsStore::flush() {
    if (pending_.empty()) return true;
    if (!conn_ && !reconnect()) return false;
    sqlite3* db = conn_->db;
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    // Extended codes are on, so the low byte is compared: SQLITE_BUSY_SNAPSHOT, 517, also gives 5.
    // A lock is not recorded in saveError_; lockedOut_ tells the caller to try again.
    if ((rc & 0xff) == SQLITE_BUSY) {
        if (!lockedOut_) logInfo("settings: " + path_ + " is locked by another process; the change is saved once it is free");
        lockedOut_ = true;
        return false;
    }
    lockedOut_ = false;
    // Taken in under the write lock, so that nothing another process commits falls between what
    // is read here and what is written.
    if (rc == SQLITE_OK) refresh();
    if (rc == SQLITE_OK) rc = writePending();
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // Read before the ROLLBACK, which would replace the connection's error state. SQLite may
        // have rolled back by itself, or BEGIN may have failed; autocommit is then on and there is
        // nothing to undo.
        std::string reason = settingsFailureReason(db, rc, path_);
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        noteFailure(reason);
        return false;
    }
    pending_.clear();
    // The sums are on disk now; a delta kept here would be added a second time by a later
    // refresh().
    deltas_.clear();
    if (!saveError_.empty()) {
        logInfo("settings: progress is saved to " + path_ + " again");
        saveError_.clear();
    }
    return true;
}

int SettingsStore::writePending() {
    // One transaction for every pending key: a kill or a failure leaves all of them or none on disk.
    for (const std::string& key : pending_) {
        sqlite3_bind_text(conn_->upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        // at() relies on every pending key having an entry in values_: change() adds both, and
        // refresh() does not erase pending keys.
        sqlite3_bind_int(conn_->upsert, 2, values_.at(key));
        int rc = sqlite3_step(conn_->upsert) == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(conn_->db);
        sqlite3_reset(conn_->upsert);
        sqlite3_clear_bindings(conn_->upsert);  // the key was bound without a copy
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

void SettingsStore::refresh() {
    if (!conn_) return;
    // Read before the rows: if another process commits in between, the older number is remembered
    // and the next call reads again.
    int version = settingsDataVersion(conn_->db);
    if (version < 0 || version == dataVersion_) return;
    std::unordered_map<std::string, int> rows;
    try {
        rows = readSettingsRows(conn_->db, path_);
    } catch (const SettingsError&) {
        return;  // memory stays as it is; the next look tries again
    }
    dataVersion_ = version;
    for (auto it = values_.begin(); it != values_.end();) {
        // A key that is gone from disk was deleted by another process, unless it is pending here
        // and not written yet.
        if (!pending_.count(it->first) && !rows.count(it->first))
            it = values_.erase(it);
        else
            ++it;
    }
    for (const auto& [key, value] : rows) {
        if (!pending_.count(key)) values_[key] = value;
    }
    // Pending additions stay on top of what is on disk now.
    for (const auto& [key, delta] : deltas_) {
        auto row = rows.find(key);
        // With 10 on disk, addInt of 5 shows 15; if another process then commits 20, this gives
        // 25, and that is what gets written.
        values_[key] = saturated((row == rows.end() ? 0LL : row->second) + delta);
    }
}

void SettingsStore::clearAll() {
    if (!conn_ && !reconnect()) throw SettingsError("cannot clear settings in " + path_ + ": " + saveError_);
    // Runs at once even inside a Batch, and discards writes still pending. Memory is cleared only
    // after the delete succeeded, so a throw leaves it unchanged.
    int rc = sqlite3_step(conn_->deleteAll);
    std::string reason = rc == SQLITE_DONE ? std::string() : settingsFailureReason(conn_->db, rc, path_);
    sqlite3_reset(conn_->deleteAll);
    if (rc != SQLITE_DONE) throw SettingsError("cannot clear settings in " + path_ + ": " + reason);
    values_.clear();
    pending_.clear();
    deltas_.clear();
}

std::vector<std::pair<std::string, int>> SettingsStore::all() const {
    std::vector<std::pair<std::string, int>> rows(values_.begin(), values_.end());
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return rows;
}

SettingsStore::Batch::Batch(SettingsStore& store) : store_(store) {
    // Only the outermost batch refreshes; nested ones just raise the depth.
    if (store_.batchDepth_++ == 0) store_.refresh();
}

SettingsStore::Batch::~Batch() {
    // Also runs when an exception leaves the scope, so writes made up to then are still committed.
    // If the commit fails, they stay pending.
    if (--store_.batchDepth_ == 0) store_.flush();
}

}  // namespace rm
