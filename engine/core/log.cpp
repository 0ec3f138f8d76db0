#include "engine/core/log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <cstdio>
#include <stdexcept>

namespace rm {

namespace {
const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

void StderrSink::write(const LogRecord& record) {
    std::fprintf(stderr, "[%s] %s\n", levelName(record.level), record.text.c_str());
}

FileSink::FileSink(const std::string& path, long long maxBytes) : path_(path), maxBytes_(maxBytes) {
    out_ = std::fopen(path.c_str(), "a");
    if (!out_) throw std::runtime_error("cannot open log file " + path + ": " + std::strerror(errno));
    struct stat info {};
    // Only a regular file is renamed aside; a pipe or a device (/dev/stderr) is written to as it is.
    if (::fstat(::fileno(out_), &info) == 0 && S_ISREG(info.st_mode)) {
        regular_ = true;
        size_ = static_cast<long long>(info.st_size);
    }
}

FileSink::~FileSink() {
    if (out_) std::fclose(out_);
}

void FileSink::write(const LogRecord& record) {
    if (!out_) return;
    if (regular_ && size_ >= maxBytes_) rotate();
    std::string line = std::to_string(record.frame) + ' ' + levelName(record.level) + ' ' + record.text + '\n';
    if (std::fwrite(line.data(), 1, line.size(), out_) != line.size() || std::fflush(out_) != 0) {
        std::lock_guard lock(errorMutex_);
        if (error_.empty()) error_ = std::strerror(errno);
        std::clearerr(out_);
        return;
    }
    size_ += static_cast<long long>(line.size());
}

void FileSink::rotate() {
    std::fclose(out_);
    const std::string previous = path_ + ".1";
    const bool kept = std::rename(path_.c_str(), previous.c_str()) == 0;
    const int why = errno;
    // Whether or not the previous part could be kept, the file starts afresh: the log stays bounded.
    out_ = std::fopen(path_.c_str(), kept ? "a" : "w");
    size_ = 0;
    if (!out_) {
        std::lock_guard lock(errorMutex_);
        if (error_.empty()) error_ = std::string("cannot reopen after rotation: ") + std::strerror(errno);
        return;
    }
    if (kept) return;
    const std::string note = "log: the previous part could not be kept as " + previous + " (" + std::strerror(why) +
                             "); it was dropped";
    if (!rotationFailed_) std::fprintf(stderr, "roadmorph: %s\n", note.c_str());  // once, not at every rotation
    rotationFailed_ = true;
    const std::string line = "-1 warning " + note + '\n';
    if (std::fwrite(line.data(), 1, line.size(), out_) == line.size() && std::fflush(out_) == 0)
        size_ += static_cast<long long>(line.size());
}

std::string FileSink::error() const {
    std::lock_guard lock(errorMutex_);
    return error_;
}

void CaptureSink::write(const LogRecord& record) {
    std::lock_guard lock(mutex_);
    records_.push_back(record);
}

std::vector<LogRecord> CaptureSink::records() const {
    std::lock_guard lock(mutex_);
    return records_;
}

std::vector<std::string> CaptureSink::texts(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& r : records_)
        if (r.level == level) out.push_back(r.text);
    return out;
}

size_t CaptureSink::count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    return std::count_if(records_.begin(), records_.end(),
                         [&](const LogRecord& r) { return r.level == level; });
}

bool CaptureSink::contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return std::any_of(records_.begin(), records_.end(), [&](const LogRecord& r) {
        return r.level == level && r.text.find(fragment) != std::string::npos;
    });
}

void CaptureSink::clear() {
    std::lock_guard lock(mutex_);
    records_.clear();
}

Log& Log::instance() {
    static Log log;
    return log;
}

void Log::addSink(LogSink* sink) {
    std::lock_guard lock(mutex_);
    sinks_.push_back(sink);
}

void Log::removeSink(LogSink* sink) {
    std::lock_guard lock(mutex_);
    sinks_.erase(std::remove(sinks_.begin(), sinks_.end(), sink), sinks_.end());
}

void Log::write(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    LogRecord record{level, std::string(text), frame_};
    if (sinks_.empty()) {
        fallback_.write(record);
        return;
    }
    for (LogSink* sink : sinks_) sink->write(record);
}

}  // namespace rm
