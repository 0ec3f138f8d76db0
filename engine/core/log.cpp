/*
 * Stamps each line with level and frame and hands it to the registered sinks, which write it to
 * standard error, to a file or into memory. Log holds one mutex during a write, so its sinks get
 * one line at a time, and it uses its own stderr sink while none is registered. The two writing
 * sinks hold back info lines of a running frame; any other line flushes them along with itself,
 * which keeps the order.
 */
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

// Info lines written within a frame wait for the end of the frame; the others go out at once.
bool buffered(const LogRecord& record) { return record.level == LogLevel::Info && record.frame >= 0; }
}  // namespace

namespace log_detail {
void append(std::string& out, double value) {
    char digits[64];
    const int n = std::snprintf(digits, sizeof digits, "%f", value);
    // snprintf returns the length the full text needs, over 300 for a value near 1e300, so the
    // copy is capped at the 63 characters that fit before the terminator.
    if (n > 0) out.append(digits, std::min(static_cast<size_t>(n), sizeof digits - 1));
}
}  // namespace log_detail

StderrSink::~StderrSink() { flush(); }

void StderrSink::write(const LogRecord& record) {
    pending_ += '[';
    pending_ += levelName(record.level);
    pending_ += "] ";
    pending_ += record.text;
    pending_ += '\n';
    if (!buffered(record)) flush();
}

void StderrSink::flush() {
    if (pending_.empty()) return;
    std::fwrite(pending_.data(), 1, pending_.size(), stderr);
    pending_.clear();
}

FileSink::FileSink(const std::string& path, long long maxBytes) : path_(path), maxBytes_(maxBytes) {
    out_ = std::fopen(path.c_str(), "a");
    if (!out_) throw std::runtime_error("cannot open log file " + path + ": " + std::strerror(errno));
    struct stat info {};
    // Only a regular file is renamed aside; a pipe or a device (/dev/stderr) is written to as it is.
    if (::fstat(::fileno(out_), &info) == 0 && S_ISREG(info.st_mode)) {
        regular_ = true;
        // The file is opened for appending, so what it already holds counts towards the limit.
        size_ = static_cast<long long>(info.st_size);
    }
}

FileSink::~FileSink() {
    if (!out_) return;
    flush();
    std::fclose(out_);
}

void FileSink::write(const LogRecord& record) {
    if (!out_) return;
    // Checked before the line is added, so lines are never split: a file one byte short of the
    // limit takes one more whole line and rotates at the next.
    if (regular_ && size_ >= maxBytes_) rotate();
    // Rotation leaves no stream when the file can't be reopened; from then on lines are dropped
    // and error() tells why.
    if (!out_) return;
    char frame[24];
    line_.assign(frame, std::to_chars(frame, frame + sizeof frame, record.frame).ptr);
    line_ += ' ';
    line_ += levelName(record.level);
    line_ += ' ';
    line_ += record.text;
    line_ += '\n';
    // The stream has its own buffer, so a full disk may show up only in flush(), which notes the
    // error as well.
    if (std::fwrite(line_.data(), 1, line_.size(), out_) != line_.size()) {
        noteError(std::strerror(errno));
        return;
    }
    size_ += static_cast<long long>(line_.size());
    if (!buffered(record)) flush();
}

void FileSink::flush() {
    if (out_ && std::fflush(out_) != 0) noteError(std::strerror(errno));
}

void FileSink::noteError(const std::string& why) {
    // The stream's error flag stays set until cleared.
    std::clearerr(out_);
    std::lock_guard lock(errorMutex_);
    if (error_.empty()) error_ = why;
}

// Moves the full file aside and opens an empty one under the same path. When the rename fails,
// mode "w" truncates the old content instead.
void FileSink::rotate() {
    flush();
    std::fclose(out_);
    const std::string previous = path_ + ".1";
    const bool kept = std::rename(path_.c_str(), previous.c_str()) == 0;
    // Saved at once, because the fopen below may overwrite errno.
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
    // Written straight to the file in the layout write() uses, with -1 as the frame. Going through
    // Log would lock its mutex a second time, as rotate() already runs inside Log::write.
    const std::string line = "-1 warning " + note + '\n';
    if (std::fwrite(line.data(), 1, line.size(), out_) == line.size() && std::fflush(out_) == 0)
        size_ += static_cast<long long>(line.size());
}

std::string FileSink::error() const {
    std::lock_guard lock(errorMutex_);
    return error_;
}

// The sink has a mutex of its own because the readers below don't take the log's lock. They return
// copies, so a result stays valid while other threads keep logging.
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
    updateWanted();
}

void Log::removeSink(LogSink* sink) {
    std::lock_guard lock(mutex_);
    // The sink must still exist here. Once this method returns, no write from the log can reach
    // it, so its owner may destroy it; a sink added twice is removed entirely.
    sink->flush();
    sinks_.erase(std::remove(sinks_.begin(), sinks_.end(), sink), sinks_.end());
    updateWanted();
}

void Log::updateWanted() {
    // One bit per level: sinks that take only warnings and errors give binary 110. With no sinks
    // all bits are set, so lines still reach the stderr fallback.
    unsigned wanted = sinks_.empty() ? ~0u : 0u;
    for (LogSink* sink : sinks_)
        for (LogLevel level : {LogLevel::Info, LogLevel::Warning, LogLevel::Error})
            if (sink->accepts(level)) wanted |= 1u << static_cast<int>(level);
    wanted_.store(wanted, std::memory_order_relaxed);
}

// The mutex is not recursive, so a sink must not log from its own write(). Levels are checked
// again for each sink, since the mask only says that some sink wants the line.
void Log::write(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    record_.level = level;
    record_.text.assign(text);
    record_.frame = frame_;
    if (sinks_.empty()) {
        fallback_.write(record_);
        return;
    }
    for (LogSink* sink : sinks_)
        if (sink->accepts(level)) sink->write(record_);
}

void Log::flush() {
    std::lock_guard lock(mutex_);
    // Flushed even when sinks are registered: it may still hold info lines from before the first
    // one was added.
    fallback_.flush();
    for (LogSink* sink : sinks_) sink->flush();
}

}  // namespace rm
