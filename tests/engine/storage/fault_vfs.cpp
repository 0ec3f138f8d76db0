/*
 * Puts a thin layer between SQLite and its default VFS. Each file SQLite opens through it gets a
 * File that wraps a real one, and xOpen hooks it to g_methods, so later calls come through here
 * and go on to the real file. Two shared switches change that: g_full, set through FullDisk, turns
 * writes, truncations and index growth into errors, and g_syncsBeforeKill, counted down in xSync,
 * makes a write end the process. The layer goes in once and affects only files opened after that.
 */
#include "tests/engine/storage/fault_vfs.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <sqlite3.h>

namespace rm::test {

namespace {

std::atomic<bool> g_full{false};
// Counts down in xSync and is acted on in xWrite. From 2, two syncs bring it to 0 and the next
// write kills; from 0, the very next write does. A negative value matches neither test and stays
// as it is.
std::atomic<int> g_syncsBeforeKill{-1};  // -1: never
sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_vfs;
sqlite3_io_methods g_methods;

// SQLite allocates szOsFile bytes and passes them as an sqlite3_file, so base must stay the first
// member for the cast in real() to hold.
struct File {
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

int full() {
    errno = ENOSPC;
    return SQLITE_FULL;
}

int xClose(sqlite3_file* f) {
    int rc = real(f)->pMethods ? real(f)->pMethods->xClose(real(f)) : SQLITE_OK;
    sqlite3_free(real(f));
    return rc;
}
int xRead(sqlite3_file* f, void* p, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), p, n, o); }
int xWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
    // The kill comes before the real write, so none of this write's bytes reach the file.
    if (g_syncsBeforeKill == 0) raise(SIGKILL);
    return g_full ? full() : real(f)->pMethods->xWrite(real(f), p, n, o);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 s) { return g_full ? full() : real(f)->pMethods->xTruncate(real(f), s); }
int xSync(sqlite3_file* f, int flags) {
    // The real sync returns before the count drops, so the last sync counted is complete when a
    // later write sees 0.
    int rc = real(f)->pMethods->xSync(real(f), flags);
    if (g_syncsBeforeKill > 0) --g_syncsBeforeKill;
    return rc;
}
int xFileSize(sqlite3_file* f, sqlite3_int64* s) { return real(f)->pMethods->xFileSize(real(f), s); }
int xLock(sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); }
int xUnlock(sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
int xCheckReservedLock(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int xFileControl(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int xSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    // Growing the index is what fails on a real full disk (as a plain I/O error).
    if (g_full && extend) {
        errno = ENOSPC;
        return SQLITE_IOERR_SHMSIZE;
    }
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
}
int xShmLock(sqlite3_file* f, int o, int n, int flags) { return real(f)->pMethods->xShmLock(real(f), o, n, flags); }
void xShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int xShmUnmap(sqlite3_file* f, int del) { return real(f)->pMethods->xShmUnmap(real(f), del); }
int xFetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return real(f)->pMethods->xFetch(real(f), o, n, p); }
int xUnfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return real(f)->pMethods->xUnfetch(real(f), o, p); }

int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = reinterpret_cast<File*>(f);
    // SQLite calls xClose even after a failed xOpen if pMethods is set. It stays null until the
    // real open has succeeded, so a failed open frees the real file here and xClose does not free
    // it again.
    file->base.pMethods = nullptr;
    file->real = static_cast<sqlite3_file*>(sqlite3_malloc(g_real->szOsFile));
    if (!file->real) return SQLITE_NOMEM;
    std::memset(file->real, 0, static_cast<size_t>(g_real->szOsFile));
    // The real VFS is handed its own pointer, not this layer's, because its functions may look up
    // their private data through it.
    int rc = g_real->xOpen(g_real, name, file->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        sqlite3_free(file->real);
        return rc;
    }
    file->base.pMethods = &g_methods;
    return SQLITE_OK;
}

int xDelete(sqlite3_vfs*, const char* name, int sync) { return g_real->xDelete(g_real, name, sync); }
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) { return g_real->xAccess(g_real, name, flags, out); }
int xFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return g_real->xFullPathname(g_real, name, n, out);
}
void* xDlOpen(sqlite3_vfs*, const char* name) { return g_real->xDlOpen(g_real, name); }
void xDlError(sqlite3_vfs*, int n, char* out) { g_real->xDlError(g_real, n, out); }
void (*xDlSym(sqlite3_vfs*, void* h, const char* sym))(void) { return g_real->xDlSym(g_real, h, sym); }
void xDlClose(sqlite3_vfs*, void* h) { g_real->xDlClose(g_real, h); }
int xRandomness(sqlite3_vfs*, int n, char* out) { return g_real->xRandomness(g_real, n, out); }
int xSleep(sqlite3_vfs*, int us) { return g_real->xSleep(g_real, us); }
int xCurrentTime(sqlite3_vfs*, double* out) { return g_real->xCurrentTime(g_real, out); }
int xGetLastError(sqlite3_vfs*, int n, char* out) { return g_real->xGetLastError(g_real, n, out); }
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return g_real->xCurrentTimeInt64(g_real, out); }

void install() {
    // A second pass would find this layer as the default VFS and take it for the real one, so
    // calls would forward to themselves without end.
    if (g_real) return;
    g_real = sqlite3_vfs_find(nullptr);
    g_methods = sqlite3_io_methods{3,       xClose,     xRead,      xWrite,          xTruncate, xSync,
                                   xFileSize, xLock,    xUnlock,    xCheckReservedLock, xFileControl,
                                   xSectorSize, xDeviceCharacteristics, xShmMap, xShmLock, xShmBarrier,
                                   xShmUnmap, xFetch,   xUnfetch};
    // The file size given here covers only File; xOpen allocates the real file separately, with
    // the real VFS's own size.
    g_vfs = sqlite3_vfs{2,          static_cast<int>(sizeof(File)), g_real->mxPathname, nullptr, "fulldisk",
                        nullptr,    xOpen,          xDelete,          xAccess,       xFullPathname,
                        xDlOpen,    xDlError,       xDlSym,           xDlClose,      xRandomness,
                        xSleep,     xCurrentTime,   xGetLastError,    xCurrentTimeInt64,
                        nullptr,    nullptr,        nullptr};
    sqlite3_vfs_register(&g_vfs, 1);
}

// Registered before any fixture opens a store, so that every store of the test binary can be failed.
const bool g_installed = (install(), true);

}  // namespace

FullDisk::FullDisk() { install(); }
// Only the fault is cleared. The layer stays registered, since open files still go through its
// methods.
FullDisk::~FullDisk() { g_full = false; }
void FullDisk::set(bool isFull) { g_full = isFull; }

void killAfterSyncs(int syncs) {
    install();
    g_syncsBeforeKill = syncs;
}

}  // namespace rm::test
