#include "engine/storage/data_dir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace rm {

namespace {

// An empty variable is what shells leave behind after `VAR= cmd`; treating it as set would put the
// data next to the working directory, which nobody means.
std::string envOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

}  // namespace

std::string resolveDataDir(const std::string& cliDir) {
    if (!cliDir.empty()) return cliDir;
    std::string dir = envOrEmpty("ROADMORPH_DATA_DIR");
    if (!dir.empty()) return dir;
    dir = envOrEmpty("XDG_DATA_HOME");
    if (!dir.empty() && dir.front() == '/') return dir + "/roadmorph";
    dir = envOrEmpty("HOME");
    if (!dir.empty()) return dir + "/.local/share/roadmorph";
    throw DataDirError(
        "cannot choose a data directory: HOME is not set; pass --data-dir DIR or set ROADMORPH_DATA_DIR");
}

void ensureDataDir(const std::string& dir) {
    namespace fs = std::filesystem;
    if (dir.empty()) throw DataDirError("data directory path is empty");

    std::error_code ec;
    fs::create_directories(dir, ec);
    // create_directories reports an error for an existing file in the way but also, on some
    // libraries, for an existing directory; the type check below is the one that decides.
    // The error_code forms throughout: a name over the length limits must be a message, not an abort.
    std::error_code statError;
    if (!fs::is_directory(dir, statError)) {
        std::string why = ec ? ec.message()
                             : statError && statError != std::errc::no_such_file_or_directory
                                   ? statError.message()
                                   : std::string("exists and is not a directory");
        throw DataDirError("cannot create data directory '" + dir + "': " + why);
    }

    // Permission bits say little (root ignores them, read-only mounts ignore them), so write a file.
    std::string probe = dir + "/.write-probe-XXXXXX";
    std::vector<char> name(probe.begin(), probe.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) {
        int err = errno;
        throw DataDirReadOnly("data directory '" + dir + "' is not writable: " + std::strerror(err));
    }
    ::close(fd);
    ::unlink(name.data());
}

}  // namespace rm
