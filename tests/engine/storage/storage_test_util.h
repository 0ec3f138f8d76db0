#pragma once
// Helpers shared by the storage tests: a private data directory per test, environment overrides
// that are undone afterwards, and a log capture that is uninstalled even when an assertion fails.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace rm::test {

/// A fresh directory from mkdtemp, removed with its contents on destruction. Named apart from the
/// fixture's TempDir (tests/support/engine_fixture.h): two classes of one name in rm::test would
/// let the linker keep one constructor for both.
class StorageDir {
public:
    StorageDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "rm-storage-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (!mkdtemp(name.data())) throw std::runtime_error("mkdtemp failed");
        path_ = name.data();
    }
    ~StorageDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    StorageDir(const StorageDir&) = delete;
    StorageDir& operator=(const StorageDir&) = delete;
    /// Absolute path of the directory.
    const std::string& path() const { return path_; }
    /// path()/name.
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

/// Sets (or, with nullopt, unsets) an environment variable until destruction, then restores it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

/// A CaptureSink installed on the process log for the lifetime of the object.
class ScopedCapture : public CaptureSink {
public:
    ScopedCapture() { Log::instance().addSink(this); }
    ~ScopedCapture() override { Log::instance().removeSink(this); }
};

/// Whole contents of a file, or an empty string when it cannot be read.
inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// Replaces the contents of a file.
inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace rm::test
