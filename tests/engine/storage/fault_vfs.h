#pragma once
// A full disk, or a kill between two commits, on demand, in process: an SQLite VFS that passes everything through to the default
// one until a test says the disk is full; from then on every write, truncation and growth of the
// shared-memory index fails the way a full disk fails them. It is installed as the default VFS,
// so code under test (and the fixtures' stores) use it without knowing.
namespace rm::test {

/// Installs the VFS (once per process) and clears the fault when destroyed.
class FullDisk {
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    /// From now on writes fail with SQLITE_FULL (and errno ENOSPC) until set(false).
    void set(bool full);
};

/// Kills the process (SIGKILL) at the first write after `syncs` more syncs, i.e. as the commit
/// after that many durable ones begins: for tests run in a forked child.
void killAfterSyncs(int syncs);

}  // namespace rm::test
