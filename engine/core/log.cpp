#include "engine/core/log.h"

#include <algorithm>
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

FileSink::FileSink(const std::string& path) : out_(path, std::ios::app) {
    if (!out_) throw std::runtime_error("cannot open log file " + path);
}

void FileSink::write(const LogRecord& record) {
    out_ << record.frame << ' ' << levelName(record.level) << ' ' << record.text << '\n';
    out_.flush();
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
