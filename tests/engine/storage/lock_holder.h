#pragma once
// Another process holding progress.db's write lock: a forked child that opens the file, begins a
// write transaction, makes its own change inside it, and commits only once the test has sent it
// a given number of ticks (one a frame, say). A write that waited for the lock on the test's side
// would never send them, so "the frames kept coming while the lock was held" needs no clock.
#include <string>

#include <sys/types.h>

namespace rm::test {

class LockHolder {
public:
    /// Returns once the child holds the lock and has run `sqlInside` in its transaction.
    LockHolder(const std::string& dbPath, const std::string& sqlInside, int ticksToHold);
    ~LockHolder();
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
    /// One tick towards the release.
    void tick();
    /// True once the child has committed and let go (does not wait).
    bool released();
    /// Waits until the child has committed and let go; false when it failed instead.
    bool waitReleased();

private:
    pid_t pid_ = -1;
    int ticks_ = -1;    ///< test -> child
    int replies_ = -1;  ///< child -> test: 'L' locked, 'R' released, 'E' failed
    bool released_ = false;
};

}  // namespace rm::test
