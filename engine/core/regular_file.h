#pragma once
// Reading a whole file the game did not make itself (levels, settings files, scripts, cached
// shader binaries) without trusting what sits at its path: only a regular file is read, never
// more than a stated size, and opening never waits (a FIFO or a device in its place is refused
// at once instead of hanging or filling memory).
#include <cstddef>
#include <stdexcept>
#include <string>

namespace rm {

/// A file that could not be read; what() is the cause alone ("is not a regular file", ...).
class FileReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Largest settings file (build settings, ad settings) that is read at all.
constexpr size_t kMaxSettingsFileBytes = 1 << 20;

/// Whether a symbolic link at the path itself is followed.
enum class Links { Follow, Refuse };

/// The whole contents of the regular file at path, of at most maxBytes; throws FileReadError.
std::string readRegularFile(const std::string& path, size_t maxBytes, Links links = Links::Follow);

}  // namespace rm
