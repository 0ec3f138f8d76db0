/*
 * Keeps linked GL programs on disk as driver binaries, so a later run can hand the driver a binary
 * instead of compiling the shaders again. The file name is a hash of the driver text and both
 * shader sources, and the header holds a second hash of the same key and a hash of the binary.
 * Loading returns 0 on a miss or a rejected entry, and the caller then compiles. Storing writes a
 * temporary file, renames it into place and trims the directory. Both directions first refresh the
 * driver state for the current GL context, so that context must be current.
 */
#include "engine/render/program_cache.h"

#include <epoxy/gl.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/regular_file.h"
#include "engine/render/gl_context.h"

namespace rm {

namespace {

namespace fs = std::filesystem;

// An entry: this header, then `length` bytes of the driver's binary.
struct EntryHeader {
    // The header goes to disk as raw memory, 8 + 8 + 8 + 4 + 4 = 32 bytes in host byte order. A
    // changed layout needs a new kMagic, or old files would be read with their fields shifted.
    char magic[8];
    uint64_t key;          ///< a second hash of the key, so a file-name collision still misses
    uint64_t payloadHash;  ///< of the binary: a torn or damaged file never reaches the driver
    uint32_t format;       ///< the driver's binary format
    uint32_t length;       ///< bytes of binary that follow
};
constexpr char kMagic[8] = {'R', 'M', 'P', 'R', 'O', 'G', '1', '\0'};
constexpr const char* kSuffix = ".bin";

// The start value is a parameter so that one function serves both as name hash and as check hash.
// Zero bytes of input return the seed unchanged.
uint64_t fnv1a(const void* data, size_t size, uint64_t hash) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

uint64_t hashOf(const std::string& text, uint64_t seed) { return fnv1a(text.data(), text.size(), seed); }

constexpr uint64_t kNameSeed = 14695981039346656037ull;  // FNV-1a's offset basis
// Must differ from kNameSeed, otherwise the key in the header would repeat the hash already in the
// file name and catch no collision.
constexpr uint64_t kCheckSeed = 0x9e3779b97f4a7c15ull;

// The zero bytes keep the parts apart: without them the sources "ab" + "c" and "a" + "bc" would
// give the same key. Since the driver text is part of it, a driver update leads to new names, and
// the old entries age out through trim().
std::string keyText(const std::string& driver, const std::string& vertex, const std::string& fragment) {
    std::string key = driver;
    key += '\0';
    key += vertex;
    key += '\0';
    key += fragment;
    return key;
}

// Fills from the last digit backwards and keeps leading zeros, so 0x2f becomes "000000000000002f".
// isEntryName() relies on the fixed 16 digits in lower case.
std::string hex(uint64_t v) {
    static const char digits[] = "0123456789abcdef";
    std::string s(16, '0');
    for (int i = 15; i >= 0; --i, v >>= 4) s[static_cast<size_t>(i)] = digits[v & 15];
    return s;
}

constexpr const char* kTemporaryMark = ".tmp";

// "<16 hex digits>.bin", the names entryPath() gives.
bool isEntryName(const std::string& name) {
    const size_t digits = 16, suffix = std::strlen(kSuffix);
    return name.size() == digits + suffix && name.compare(digits, suffix, kSuffix) == 0 &&
           std::all_of(name.begin(), name.begin() + digits, [](unsigned char c) { return std::isdigit(c) || (c >= 'a' && c <= 'f'); });
}

// An entry name followed by ".tmp<pid>", the names store() writes first.
bool isTemporaryName(const std::string& name) {
    const size_t entry = 16 + std::strlen(kSuffix), mark = std::strlen(kTemporaryMark);
    // The strict comparison demands at least one digit after the mark; all_of over an empty range
    // would otherwise accept a bare ".tmp".
    return name.size() > entry + mark && isEntryName(name.substr(0, entry)) &&
           name.compare(entry, mark, kTemporaryMark) == 0 &&
           std::all_of(name.begin() + static_cast<long>(entry + mark), name.end(), [](unsigned char c) { return std::isdigit(c); });
}

// True when the regular file at path starts with this cache's magic (links are not followed).
bool hasEntryHeader(const std::string& path) {
    // O_NONBLOCK keeps the open from hanging when a FIFO stands at this path.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) return false;
    char magic[sizeof kMagic] = {};
    ssize_t got = ::read(fd, magic, sizeof magic);
    ::close(fd);
    return got == static_cast<ssize_t>(sizeof magic) && std::memcmp(magic, kMagic, sizeof kMagic) == 0;
}

// Nothing, or a regular file (ours by its name): never a link, a FIFO or a directory put there.
bool replaceable(const std::string& path) {
    std::error_code ec;
    fs::file_type type = fs::symlink_status(path, ec).type();
    return type == fs::file_type::not_found || type == fs::file_type::regular;
}

// Writes bytes to a file that must not exist yet (so no link at that name is followed); what it
// made is removed again when the write fails.
bool writeNewFile(const std::string& path, const std::vector<char>& bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A signal before any byte was written is no failure, so the same range is tried again;
        // short writes simply advance `done`.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    // close() comes first in the condition so that the descriptor is released after a short write
    // too, and because it can itself report a write error.
    bool written = ::close(fd) == 0 && done == bytes.size();
    if (!written) ::unlink(path.c_str());
    return written;
}

void drainGlErrors() {
    // The limit ends the loop even if the context keeps reporting errors, as a lost one may.
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

}  // namespace

ProgramCache& ProgramCache::instance() {
    static ProgramCache cache;
    return cache;
}

void ProgramCache::setDirectory(std::string directory) {
    directory_ = std::move(directory);
    // A new directory gets its own chance to warn once.
    warned_ = false;
}

// Asks GL only when the current context differs from the last one seen, and sets formats_ along
// the way. Without a context the text is empty and formats_ is false. An override replaces the
// returned text only; formats_ still comes from the real driver.
std::string ProgramCache::driver() {
    uint64_t context = currentGlContext();
    if (context != driverContext_) {
        driverContext_ = context;
        driverStrings_.clear();
        formats_ = false;
        if (context != 0) {
            for (GLenum name : {GL_VENDOR, GL_RENDERER, GL_VERSION}) {
                const GLubyte* s = glGetString(name);
                driverStrings_ += s ? reinterpret_cast<const char*>(s) : "?";
                driverStrings_ += '\n';
            }
            GLint count = 0;
            glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &count);
            formats_ = count > 0;
        }
    }
    return driverOverride_.empty() ? driverStrings_ : driverOverride_;
}

bool ProgramCache::active() {
#if defined(__EMSCRIPTEN__)
    return false;  // WebGL keeps no program binaries
#else
    if (directory_.empty() || currentGlContext() == 0) return false;
    // Called for its side effect: formats_ may still describe an earlier context.
    driver();
    return formats_;
#endif
}

std::string ProgramCache::entryPath(const std::string& vertex, const std::string& fragment) {
    return (fs::path(directory_) / (hex(hashOf(keyText(driver(), vertex, fragment), kNameSeed)) + kSuffix)).string();
}

unsigned ProgramCache::load(const std::string& vertex, const std::string& fragment) {
    if (!active() || !directoryUsable()) return 0;
    const std::string path = entryPath(vertex, fragment);
    std::string bytes;
    try {
        bytes = readRegularFile(path, kMaxBytes, Links::Refuse);
    } catch (const FileReadError& e) {
        std::error_code ec;
        // A missing file stays silent because it is the normal miss; something that exists but
        // cannot be read is logged.
        if (fs::symlink_status(path, ec).type() != fs::file_type::not_found)
            logInfo("ProgramCache: " + path + " " + e.what() + "; the program is compiled");
        return 0;  // usually not kept yet: the usual miss
    }
    EntryHeader h{};
    const uint64_t key = hashOf(keyText(driver(), vertex, fragment), kCheckSeed);
    bool sound = bytes.size() >= sizeof h;
    if (sound) std::memcpy(&h, bytes.data(), sizeof h);
    // The order matters: the size test before it keeps the subtraction from wrapping, and the
    // length test keeps the hash inside the buffer.
    sound = sound && std::memcmp(h.magic, kMagic, sizeof kMagic) == 0 && h.key == key &&
            h.length == bytes.size() - sizeof h &&
            fnv1a(bytes.data() + sizeof h, h.length, kCheckSeed) == h.payloadHash;
    if (!sound) {
        logInfo("ProgramCache: " + path + " is damaged; the program is compiled again");
        return 0;
    }
    GLuint program = glCreateProgram();
    glProgramBinary(program, h.format, bytes.data() + sizeof h, static_cast<GLsizei>(h.length));
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    // An intact file can still be refused, since the driver alone decides whether it accepts a
    // binary.
    if (!linked) {
        drainGlErrors();  // an unknown format is an INVALID_ENUM nobody else should see
        glDeleteProgram(program);
        logInfo("ProgramCache: the driver refused " + path + "; the program is compiled again");
        return 0;
    }
    std::error_code ignored;
    fs::last_write_time(path, fs::file_time_type::clock::now(), ignored);  // recently used: kept longest
    return program;
}

void ProgramCache::store(unsigned program, const std::string& vertex, const std::string& fragment) {
    if (!active()) return;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return;
    std::vector<char> bytes(sizeof(EntryHeader) + static_cast<size_t>(length));
    GLsizei written = 0;
    GLenum format = 0;
    glGetProgramBinary(program, length, &written, &format, bytes.data() + sizeof(EntryHeader));
    if (written <= 0) {
        drainGlErrors();
        return;
    }
    // The driver may write less than the length it announced; load() demands that the header's
    // length match the file size exactly.
    bytes.resize(sizeof(EntryHeader) + static_cast<size_t>(written));
    EntryHeader h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.key = hashOf(keyText(driver(), vertex, fragment), kCheckSeed);
    h.format = format;
    h.length = static_cast<uint32_t>(written);
    h.payloadHash = fnv1a(bytes.data() + sizeof h, h.length, kCheckSeed);
    std::memcpy(bytes.data(), &h, sizeof h);

    const std::string path = entryPath(vertex, fragment);
    if (!directoryUsable() || !replaceable(path)) return;
    // Being in the same directory, the temporary can be renamed without crossing file systems, and
    // the process id keeps two running programs from sharing it.
    const std::string temporary = path + kTemporaryMark + std::to_string(getpid());
    std::error_code ec;
    fs::create_directories(directory_, ec);
    if (ec) return warnOnce("cannot make the directory: " + ec.message());
    if (!writeNewFile(temporary, bytes)) return warnOnce("cannot write " + temporary);
    // The rename swaps the whole file in at once, so a reader finds the old entry or the new one,
    // never half of one.
    fs::rename(temporary, path, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return warnOnce("cannot rename " + temporary + ": " + ec.message());
    }
    trim();
}

bool ProgramCache::directoryUsable() {
    std::error_code ec;
    fs::file_type type = fs::symlink_status(directory_, ec).type();
    // A directory that does not exist yet is fine: load() then misses and store() creates it.
    if (type == fs::file_type::directory || type == fs::file_type::not_found) return true;
    // A link could lead anywhere, and trimming would then delete someone else's files.
    warnOnce(type == fs::file_type::symlink ? "it is a symbolic link" : "it is not a directory");
    return false;
}

void ProgramCache::trim() {
    struct Entry {
        fs::path path;
        fs::file_time_type time;
        uintmax_t size;
    };
    std::vector<Entry> entries;
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(directory_, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e;
        if (!it->is_symlink(e) && !e && it->is_regular_file(e) && !e) {
            const fs::path& p = it->path();
            fs::file_time_type time = it->last_write_time(e);
            if (e) continue;
            // Only what this cache names and writes is ever removed: its entries (by name and
            // header) and its own temporary files left behind by a run killed mid-write.
            if (isEntryName(p.filename().string())) {
                // A file with a fitting name but another header is neither counted nor removed.
                if (hasEntryHeader(p.string())) entries.push_back({p, time, it->file_size(e)});
            } else if (isTemporaryName(p.filename().string()) && now - time > std::chrono::minutes(10)) {
                // A younger temporary is left alone, as another process may still be writing it.
                fs::remove(p, e);
            }
        }
    }
    // Newest first; load() renews the time of each entry it uses, so this is order of last use.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.time > b.time; });
    uintmax_t bytes = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        bytes += entries[i].size;
        // The sum includes removed entries, so once the size limit is passed everything older goes
        // too. With a limit of 100 and sizes 60, 50, 10 the sums are 60, 110, 120: only the first
        // stays, although the 10 would have fitted.
        if (i < static_cast<size_t>(kMaxEntries) && bytes <= kMaxBytes) continue;
        std::error_code e;
        fs::remove(entries[i].path, e);
    }
}

void ProgramCache::warnOnce(const std::string& what) {
    if (warned_) return;
    warned_ = true;
    logWarning("ProgramCache: compiled shaders are not kept in " + directory_ + ": " + what);
}

}  // namespace rm
