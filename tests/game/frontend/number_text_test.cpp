// Balances as the menus write them.
#include <gtest/gtest.h>

#include <locale>

#include "game/frontend/number_text.h"

namespace rm::test {
namespace {

// Checks that digits are grouped the way the given locale asks, and in threes with commas when the
// classic locale supplies no grouping. The two facets replace just the separator and the group
// sizes, so a wrong result points at one of those.
struct DotGroups : std::numpunct<char> {
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

struct IndianGroups : std::numpunct<char> {
    char do_thousands_sep() const override { return ','; }
    // Sizes count from the right and the last one repeats: three digits, then twos, so 12345678
    // becomes 1,23,45,678.
    std::string do_grouping() const override { return "\3\2"; }
};

TEST(NumberText, GroupsThousandsAndFallsBackToCommasWithoutLocaleGrouping) {
    const std::locale classic = std::locale::classic();
    struct Case {
        long long value;
        const char* text;
    } cases[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {1000000, "1,000,000"}, {-1234567, "-1,234,567"},
                 {2147483647LL, "2,147,483,647"}};
    for (const Case& c : cases) EXPECT_EQ(groupedNumber(c.value, classic), c.text) << c.value;
    EXPECT_EQ(plainNumber(1000000), "1000000");
}

TEST(NumberText, FollowsTheLocalesSeparatorAndGroupSizes) {
    // The new locale takes ownership of the facet, so nothing here deletes it.
    EXPECT_EQ(groupedNumber(1234567, std::locale(std::locale::classic(), new DotGroups)), "1.234.567");
    EXPECT_EQ(groupedNumber(12345678, std::locale(std::locale::classic(), new IndianGroups)), "1,23,45,678");
}

}  // namespace
}  // namespace rm::test
