#pragma once
// Where saved progress lives. The game, the `progress` command and the tests all go through these two
// calls so that a player's data directory is chosen the same way everywhere.
#include <stdexcept>
#include <string>

namespace rm {

/// Thrown when no data directory can be chosen, created or written; what() names the path and cause.
class DataDirError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Empty variables count as unset; a relative XDG_DATA_HOME is ignored, as the XDG base directory rules ask.
/// cliDir, else $ROADMORPH_DATA_DIR, $XDG_DATA_HOME/roadmorph, $HOME/.local/share/roadmorph; or DataDirError.
std::string resolveDataDir(const std::string& cliDir);

/// An existing directory that refuses a probe file (read-only mount, full inode table): its saved
/// progress can still be read, so callers go on and let the settings store report what it cannot save.
class DataDirReadOnly : public DataDirError {
public:
    using DataDirError::DataDirError;
};

/// Creates dir and its parents if missing, proves it writable with a probe file; throws DataDirError
/// (DataDirReadOnly when the directory exists but cannot be written).
void ensureDataDir(const std::string& dir);

}  // namespace rm
