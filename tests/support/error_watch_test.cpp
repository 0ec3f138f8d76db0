// The error watch itself: what it lets through and what fails a test.
#include "tests/support/error_watch.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace rm::test {
namespace {

TEST(ErrorWatch, AnUndeclaredErrorLineFailsTheTestAndNamesTheLine) {
    EXPECT_NONFATAL_FAILURE(logError("gears slipped"), "undeclared error line: gears slipped");
    EXPECT_EQ(undeclaredErrorCount(), 1u);
    logWarning("warnings are not errors");
    logInfo("nor is information");
    EXPECT_EQ(undeclaredErrorCount(), 1u);
}

TEST(ErrorWatch, ADeclaredLineIsQuietAndADeclarationThatNeverCameFails) {
    expectError("^Wheel [0-9]+ came off$");
    logError("Wheel 3 came off");
    EXPECT_NONFATAL_FAILURE(logError("Wheel three came off"), "undeclared error line");
    verifyExpectedErrors();  // the first pattern matched: nothing to report
    expectError("never written");
    EXPECT_NONFATAL_FAILURE(verifyExpectedErrors(), "declared error line never logged: never written");
}

TEST(ErrorWatch, TheRulesListLetsOnlyItsOwnLinesThrough) {
    // Not before the list is allowed.
    EXPECT_NONFATAL_FAILURE(logError("check _value:1"), "undeclared error line");
    allowRuleErrorLines();
    logError("check _value:1");
    logError("enter in trgger");
    logError("LoaderImage   Name iss ");
    EXPECT_NONFATAL_FAILURE(logError("check _value:one"), "undeclared error line");
    EXPECT_NONFATAL_FAILURE(logError("enter in trgger twice"), "undeclared error line");
    EXPECT_EQ(undeclaredErrorCount(), 3u);
}

}  // namespace
}  // namespace rm::test
