#pragma once
// Engine log: three levels, any number of sinks. The text of a line is exactly what the caller
// wrote; prefixes (level, frame) are the business of each sink.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace rm {

enum class LogLevel { Info, Warning, Error };

/// One written line as sinks receive it.
struct LogRecord {
    LogLevel level;
    std::string text;
    int64_t frame;  ///< engine frame number when written, -1 outside the frame loop
};

/// Receives every record. Called on the thread that wrote the line, under the log's lock.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(const LogRecord& record) = 0;
};

/// Writes "[level] text" lines to standard error.
class StderrSink : public LogSink {
public:
    void write(const LogRecord& record) override;
};

/// Appends "frame level text" lines to a file, flushed per line so a crash loses nothing. A regular
/// file that passes `maxBytes` is renamed to "<path>.1" (replacing the one before) and started
/// afresh, so hours of per-frame diagnostics stay within twice the limit. When "<path>.1" cannot
/// be replaced (a directory of that name, say) the file starts afresh all the same, with a warning
/// line at its top and one message on standard error.
class FileSink : public LogSink {
public:
    /// Default size limit of one file.
    static constexpr long long kDefaultMaxBytes = 4LL << 20;
    /// Throws std::runtime_error when the file cannot be opened.
    explicit FileSink(const std::string& path, long long maxBytes = kDefaultMaxBytes);
    ~FileSink() override;
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;
    void write(const LogRecord& record) override;
    /// Why the first failed write failed (e.g. "No space left on device"); empty while all went well.
    std::string error() const;

private:
    void rotate();
    std::string path_;
    std::FILE* out_ = nullptr;
    long long maxBytes_;
    long long size_ = 0;
    bool regular_ = false;
    bool rotationFailed_ = false;
    mutable std::mutex errorMutex_;  // write() runs on whichever thread logs, error() on the main one
    std::string error_;
};

/// Keeps records in memory for tests; `take` hands them over and clears.
class CaptureSink : public LogSink {
public:
    void write(const LogRecord& record) override;
    /// Records written so far, in order.
    std::vector<LogRecord> records() const;
    /// Texts of the records of one level, in order.
    std::vector<std::string> texts(LogLevel level) const;
    /// Number of records of one level.
    size_t count(LogLevel level) const;
    /// True when some record of that level contains the fragment.
    bool contains(LogLevel level, std::string_view fragment) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogRecord> records_;
};

/// The process-wide log. Thread-safe; sinks are not owned.
class Log {
public:
    static Log& instance();
    void addSink(LogSink* sink);
    void removeSink(LogSink* sink);
    /// Writes one line to every sink (stderr when no sink is installed).
    void write(LogLevel level, std::string_view text);
    /// The frame number stamped on records; the frame loop keeps it current.
    void setFrame(int64_t frame) { frame_ = frame; }

private:
    std::mutex mutex_;
    std::vector<LogSink*> sinks_;
    StderrSink fallback_;
    int64_t frame_ = -1;
};

inline void logInfo(std::string_view text) { Log::instance().write(LogLevel::Info, text); }
inline void logWarning(std::string_view text) { Log::instance().write(LogLevel::Warning, text); }
inline void logError(std::string_view text) { Log::instance().write(LogLevel::Error, text); }

}  // namespace rm
