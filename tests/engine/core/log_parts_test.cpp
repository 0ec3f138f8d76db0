// Lines given as parts: the text is what the same parts joined with std::to_string would give, and
// nothing is built when no sink takes the line's level.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "tests/support/error_watch.h"

namespace rm::test {
namespace {

// Takes warnings and errors only, and keeps the lines it was handed. (The suite's own error watch
// takes errors only.)
class NoInfoSink : public LogSink {
public:
    bool accepts(LogLevel level) const override { return level != LogLevel::Info; }
    void write(const LogRecord& record) override { texts.push_back(record.text); }
    std::vector<std::string> texts;
};

TEST(LogParts, JoinPartsAsToStringWouldAndSkipLevelsNoSinkTakes) {
    NoInfoSink sink;
    Log& log = Log::instance();
    log.addSink(&sink);
    EXPECT_FALSE(log.wants(LogLevel::Info));
    EXPECT_TRUE(log.wants(LogLevel::Warning));
    const std::string name = "Eagle";
    logInfo("Robo dead === ", 1);
    logWarning("Robo dead === ", 0);
    logWarning(name, ": ", -12, " ", 1.5f, " ", 0.25, " ", 4000000000LL, " ", 7u);
    expectError("^plain$");
    logError("plain");
    log.removeSink(&sink);
    const std::vector<std::string> expected = {
        "Robo dead === 0",
        "Eagle: -12 " + std::to_string(1.5f) + " " + std::to_string(0.25) + " 4000000000 7",
        "plain",
    };
    EXPECT_EQ(sink.texts, expected);
}

}  // namespace
}  // namespace rm::test
