/*
 * Fails a running test when an error line it did not declare reaches the process log. The sink
 * tries each line against the test's declared patterns, then, if allowed, against the rule
 * patterns, and counts what is left. A listener clears the per-test state when a test starts, so
 * declarations and the rules permission last for one test. A single mutex guards that state
 * between logging and the test's own calls.
 */
#include "tests/support/error_watch.h"

#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <regex>
#include <stdexcept>
#include <vector>

#include "engine/core/log.h"

namespace rm::test {

namespace {

/// Reports only this many undeclared lines of a test in full; the rest are counted.
constexpr size_t kReportedInFull = 10;

struct Declared {
    std::string pattern;
    std::regex regex;
    size_t matched = 0;
};

// Rule patterns use POSIX extended syntax, unlike the ECMAScript patterns given to expectError, so
// shorthands such as \d cannot be relied on in the list.
std::vector<std::regex> loadRuleErrorLines() {
    std::ifstream in(ROADMORPH_RULE_ERROR_LINES);
    if (!in) throw std::runtime_error(std::string("cannot read ") + ROADMORPH_RULE_ERROR_LINES);
    std::vector<std::regex> out;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        out.emplace_back(line, std::regex::extended);
    }
    return out;
}

class ErrorWatch : public LogSink {
public:
    static ErrorWatch& instance();

    bool accepts(LogLevel level) const override { return level == LogLevel::Error; }
    void write(const LogRecord& record) override {
        std::string text;
        {
            std::lock_guard lock(mutex_);
            // The first matching declaration takes the line. With "gear" declared before "gear 3",
            // the line "gear 3 slipped" counts for "gear" only, and "gear 3" stays unmet.
            for (Declared& d : declared_)
                if (std::regex_search(record.text, d.regex)) {
                    ++d.matched;
                    return;
                }
            if (allowRules_)
                for (const std::regex& r : rules_)
                    if (std::regex_search(record.text, r)) return;
            // Counts before comparing: the 10th line is still reported, while the 11th is only
            // counted.
            if (++undeclared_ > kReportedInFull) return;
            text = record.text;
        }
        // Raised after the lock is released, because the mutex is not recursive and an error
        // logged during the reporting would deadlock.
        ADD_FAILURE() << "undeclared error line: " << text;
    }

    void beginTest() {
        std::lock_guard lock(mutex_);
        // The loaded rules_ are kept, so later tests need not read the list again.
        declared_.clear();
        allowRules_ = false;
        undeclared_ = 0;
    }

    void endTest() {
        std::lock_guard lock(mutex_);
        if (undeclared_ > kReportedInFull)
            std::printf("[ error watch ] %zu more undeclared error lines not shown\n",
                        undeclared_ - kReportedInFull);
    }

    void expect(const std::string& pattern) {
        std::lock_guard lock(mutex_);
        declared_.push_back({pattern, std::regex(pattern), 0});
    }

    void allowRules() {
        std::lock_guard lock(mutex_);
        // Loads before setting the flag: if the list cannot be read, the exception leaves the
        // rules disallowed.
        if (rules_.empty()) rules_ = loadRuleErrorLines();
        allowRules_ = true;
    }

    std::vector<std::string> unmet() {
        std::lock_guard lock(mutex_);
        std::vector<std::string> out;
        for (const Declared& d : declared_)
            if (d.matched == 0) out.push_back(d.pattern);
        return out;
    }

    size_t undeclared() {
        std::lock_guard lock(mutex_);
        return undeclared_;
    }

private:
    ErrorWatch() = default;

    std::mutex mutex_;
    std::vector<Declared> declared_;
    std::vector<std::regex> rules_;
    bool allowRules_ = false;
    size_t undeclared_ = 0;
};

/// Starts and ends each test's watch; owned (and deleted at exit) by the test framework.
class TestBoundaries : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { ErrorWatch::instance().beginTest(); }
    void OnTestEnd(const ::testing::TestInfo&) override { ErrorWatch::instance().endTest(); }
};

ErrorWatch& ErrorWatch::instance() {
    // Never deleted: the log may still write to it while the process exits.
    static ErrorWatch* watch = [] {
        auto* w = new ErrorWatch;
        Log::instance().addSink(w);
        ::testing::UnitTest::GetInstance()->listeners().Append(new TestBoundaries);
        return w;
    }();
    return *watch;
}

// Installed before main runs, so that tests without a fixture are heard too.
[[maybe_unused]] const bool installed = (ErrorWatch::instance(), true);

}  // namespace

void expectError(const std::string& pattern) { ErrorWatch::instance().expect(pattern); }

void allowRuleErrorLines() { ErrorWatch::instance().allowRules(); }

void verifyExpectedErrors() {
    // Works on a copy, so no lock is held while failures are raised. Unmet patterns stay declared,
    // and a second call in the same test reports them again.
    for (const std::string& pattern : ErrorWatch::instance().unmet())
        ADD_FAILURE() << "declared error line never logged: " << pattern;
}

size_t undeclaredErrorCount() { return ErrorWatch::instance().undeclared(); }

}  // namespace rm::test
