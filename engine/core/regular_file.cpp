#include "engine/core/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rm {

namespace {

// Closes on every path out.
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

std::string openFailure(int error, Links links) {
    if (error == ELOOP && links == Links::Refuse) return "is a symbolic link";
    return std::strerror(error);
}

}  // namespace

std::string readRegularFile(const std::string& path, size_t maxBytes, Links links) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for ever.
    int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (links == Links::Refuse ? O_NOFOLLOW : 0);
    Fd file{::open(path.c_str(), flags)};
    if (file.fd < 0) throw FileReadError(openFailure(errno, links));
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) throw FileReadError(std::strerror(errno));
    if (S_ISDIR(info.st_mode)) throw FileReadError("is a directory");
    if (!S_ISREG(info.st_mode)) throw FileReadError("is not a regular file");
    if (static_cast<unsigned long long>(info.st_size) > maxBytes)
        throw FileReadError("is longer than " + std::to_string(maxBytes) + " bytes");
    // The size may change while it is read; never more than the limit is taken in.
    std::string text(static_cast<size_t>(info.st_size) + 1, '\0');
    size_t got = 0;
    while (got < text.size()) {
        ssize_t n = ::read(file.fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw FileReadError(std::strerror(errno));
        if (n == 0) break;
        got += static_cast<size_t>(n);
        if (got == text.size() && got <= maxBytes) text.resize(std::min(maxBytes + 1, text.size() * 2));
    }
    if (got > maxBytes) throw FileReadError("is longer than " + std::to_string(maxBytes) + " bytes");
    text.resize(got);
    return text;
}

}  // namespace rm
