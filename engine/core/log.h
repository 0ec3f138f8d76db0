#pragma once
// Engine log: three levels, any number of sinks. The text of a line is exactly what the caller
// wrote; prefixes (level, frame) are the business of each sink. Lines that no sink accepts are
// never formatted (logInfo and its kind take the line's parts, not a finished string), and the
// writing sinks keep a frame's info lines in a buffer: a line costs a buffered write, not a
// system call. Warnings and errors, and every line outside the frame loop, are written at once.
#include <atomic>
#include <charconv>
#include <concepts>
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

/// Receives every record it accepts. Called on the thread that wrote the line, under the log's lock.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(const LogRecord& record) = 0;
    /// Whether lines of `level` are wanted; fixed for the sink's life.
    virtual bool accepts(LogLevel) const { return true; }
    /// Writes out what the sink keeps buffered.
    virtual void flush() {}
};

/// Writes "[level] text" lines to standard error: info lines within a frame when the log is
/// flushed, the others at once.
class StderrSink : public LogSink {
public:
    ~StderrSink() override;
    void write(const LogRecord& record) override;
    void flush() override;

private:
    std::string pending_;
};

/// Appends "frame level text" lines to a file. Info lines within a frame are buffered until the log
/// is flushed (at the end of every frame), the others flushed at once, so a crash loses at most
/// the info lines of the frame it happened in. A regular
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
    void flush() override;
    /// Why the first failed write failed (e.g. "No space left on device"); empty while all went well.
    std::string error() const;

private:
    void rotate();
    void noteError(const std::string& why);
    std::string path_;
    std::string line_;  // the line being written, its memory kept from line to line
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
    /// Removes the sink after flushing it.
    void removeSink(LogSink* sink);
    /// Writes one line to every sink that accepts its level (stderr when no sink is installed).
    void write(LogLevel level, std::string_view text);
    /// True when some sink would take a line of `level`: the cue to format one.
    bool wants(LogLevel level) const { return (wanted_.load(std::memory_order_relaxed) >> static_cast<int>(level)) & 1; }
    /// Writes out what every sink keeps buffered; the frame loop calls it at the end of each frame.
    void flush();
    /// The frame number stamped on records; the frame loop keeps it current.
    void setFrame(int64_t frame) { frame_ = frame; }

private:
    void updateWanted();  // under the lock
    std::mutex mutex_;
    std::vector<LogSink*> sinks_;
    StderrSink fallback_;
    LogRecord record_{LogLevel::Info, {}, -1};  // reused, so a line allocates nothing once warm
    std::atomic<unsigned> wanted_{~0u};
    int64_t frame_ = -1;
};

namespace log_detail {
inline void append(std::string& out, std::string_view text) { out.append(text); }
template <std::integral T>
void append(std::string& out, T value) {
    if constexpr (std::same_as<T, bool> || std::same_as<T, char>) {
        static_assert(!std::same_as<T, T>, "say what a bool or a char should read as");
    } else {
        char digits[24];
        out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    }
}
/// As std::to_string writes it ("%f").
void append(std::string& out, double value);
inline void append(std::string& out, float value) { append(out, static_cast<double>(value)); }

/// Builds the line from its parts only when some sink takes it.
template <class... Parts>
void line(LogLevel level, const Parts&... parts) {
    Log& log = Log::instance();
    if (!log.wants(level)) return;
    if constexpr (sizeof...(Parts) == 1 && (std::convertible_to<const Parts&, std::string_view> && ...)) {
        log.write(level, parts...);
    } else {
        thread_local std::string text;
        text.clear();
        (append(text, parts), ...);
        log.write(level, text);
    }
}
}  // namespace log_detail

/// Logs the parts (texts and numbers, numbers written as std::to_string writes them) as one line.
template <class... Parts>
void logInfo(const Parts&... parts) { log_detail::line(LogLevel::Info, parts...); }
template <class... Parts>
void logWarning(const Parts&... parts) { log_detail::line(LogLevel::Warning, parts...); }
template <class... Parts>
void logError(const Parts&... parts) { log_detail::line(LogLevel::Error, parts...); }

}  // namespace rm
