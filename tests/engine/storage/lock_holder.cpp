/*
 * Forks a child that takes SQLite's write lock on a database and keeps it until the parent has
 * sent a set number of ticks. Ticks go down a socket and one-letter replies come up a pipe. The
 * constructor blocks on the first reply, so the lock is held once it returns. After that the
 * parent may poll with released or block in waitReleased, and the destructor reaps the child.
 */
#include "tests/engine/storage/lock_holder.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace rm::test {

namespace {

[[noreturn]] void holdAndCommit(const std::string& dbPath, const std::string& sqlInside, int ticksToHold, int ticks,
                                int replies) {
    sqlite3* db = nullptr;
    auto reply = [&](char c) { (void)!::write(replies, &c, 1); };
    if (sqlite3_open(dbPath.c_str(), &db) != SQLITE_OK || sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) ||
        sqlite3_exec(db, sqlInside.c_str(), nullptr, nullptr, nullptr)) {
        reply('E');
        // _exit skips the exit handlers and static destructors that the child copied from the test
        // process.
        _exit(1);
    }
    reply('L');
    char c;
    for (int i = 0; i < ticksToHold; ++i)
        if (::read(ticks, &c, 1) != 1) _exit(2);
    reply(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK ? 'R' : 'E');
    sqlite3_close(db);
    _exit(0);
}

}  // namespace

LockHolder::LockHolder(const std::string& dbPath, const std::string& sqlInside, int ticksToHold) {
    // A socket for the ticks: a tick sent after the child has gone must not raise SIGPIPE here.
    int down[2], up[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, down) != 0 || ::pipe(up) != 0) throw std::runtime_error("pipe failed");
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        ::close(down[1]);
        ::close(up[0]);
        holdAndCommit(dbPath, sqlInside, ticksToHold, down[0], up[1]);
    }
    ::close(down[0]);
    ::close(up[1]);
    ticks_ = down[1];
    replies_ = up[0];
    char c = 0;
    // A child that dies without a reply closes the pipe, so the read returns 0 and this throws
    // instead of hanging.
    if (::read(replies_, &c, 1) != 1 || c != 'L') throw std::runtime_error("the other process could not take the lock");
    ::fcntl(replies_, F_SETFL, O_NONBLOCK);
}

LockHolder::~LockHolder() {
    ::close(ticks_);  // a child still waiting for ticks ends on the closed pipe
    ::close(replies_);
    int status = 0;
    ::waitpid(pid_, &status, 0);
}

void LockHolder::tick() {
    char c = 't';
    (void)!::send(ticks_, &c, 1, MSG_NOSIGNAL);
}

bool LockHolder::released() {
    char c = 0;
    // The pipe is non-blocking here: with no reply yet the read gives -1 and released_ stays
    // false, as it does after an 'E'.
    if (!released_ && ::read(replies_, &c, 1) == 1) released_ = c == 'R';
    return released_;
}

bool LockHolder::waitReleased() {
    ::fcntl(replies_, F_SETFL, 0);
    char c = 0;
    if (!released_ && ::read(replies_, &c, 1) == 1) released_ = c == 'R';
    return released_;
}

}  // namespace rm::test
