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

/// Creates dir and its parents if missing, proves it writable with a probe file; throws DataDirError.
void ensureDataDir(const std::string& dir);

}  // namespace rm
