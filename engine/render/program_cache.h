#pragma once
// Linked GL programs kept as the driver's own binaries in a directory (the data directory's
// shaders/), so that a later run links a program without compiling it. An entry is keyed by the
// program's full sources and the driver's vendor, renderer and version strings: a driver update
// misses and builds afresh. Only entries it wrote are ever replaced or removed: files in the
// directory with its names and header; links, FIFOs and foreign files are left alone, and a
// directory that is itself a link is not used. Every failure (no entry, a short or corrupt file, a binary the driver
// refuses) only means compiling from source; a directory that cannot be written costs the cache,
// with one warning. Off until a directory is set, and always off in the browser, where WebGL has
// no program binaries. Main thread only, with the GL context of the programs current.
#include <cstddef>
#include <cstdint>
#include <string>

namespace rm {

/// The process's store of program binaries.
class ProgramCache {
public:
    /// Entries kept at most; beyond either bound the least recently used go first.
    static constexpr int kMaxEntries = 64;
    /// Bytes kept at most over all entries.
    static constexpr uintmax_t kMaxBytes = 8u << 20;

    /// The process's one cache (off until setDirectory).
    static ProgramCache& instance();

    /// Keeps binaries in `directory` (made when first written); empty turns the cache off.
    void setDirectory(std::string directory);
    /// The directory in use, empty when off.
    const std::string& directory() const { return directory_; }
    /// Replaces the driver strings in the key (empty: the current context's own); for tests of a
    /// driver change.
    void setDriverOverride(std::string driver) { driverOverride_ = std::move(driver); }

    /// True when programs should be linked retrievable and offered to store(): a directory is
    /// set and the current context's driver offers at least one binary format.
    bool active();
    /// A linked program made from the entry for these two stage sources, or 0 when there is none
    /// or the driver refuses it (the entry is then rewritten by the next store()).
    unsigned load(const std::string& vertex, const std::string& fragment);
    /// Writes the binary of `program` (linked with the retrievable hint) as the entry for these
    /// sources: a temporary file renamed into place, so a cut-short write never becomes an entry.
    void store(unsigned program, const std::string& vertex, const std::string& fragment);

private:
    std::string driver();
    std::string entryPath(const std::string& vertex, const std::string& fragment);
    /// False (with the one warning) when the directory is a link or not a directory at all.
    bool directoryUsable();
    void trim();
    void warnOnce(const std::string& what);

    std::string directory_;
    std::string driverOverride_;
    uint64_t driverContext_ = 0;  ///< the context whose strings and formats are below
    std::string driverStrings_;
    bool formats_ = false;
    bool warned_ = false;
};

}  // namespace rm
