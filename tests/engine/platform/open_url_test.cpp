// Opening web addresses: only http and https reach the system, everything else is refused aloud.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "engine/platform/open_url.h"
#include "tests/support/engine_fixture.h"

namespace rm::test {
namespace {

// Each address is passed to openUrl() while a recording opener stands in for the system's. An
// accepted address must reach the opener unchanged and log no warning; a refused one must never
// reach it and must log exactly one. The opener is installed before each test and removed after
// it.
struct UrlCase {
    const char* name;
    std::string url;
    bool opened;
};

// GoogleTest finds this overload by the argument's namespace and prints the case's name instead of
// its raw bytes.
void PrintTo(const UrlCase& c, std::ostream* os) { *os << c.name; }

class PlatformOpenUrl : public EngineFixture, public ::testing::WithParamInterface<UrlCase> {
protected:
    void SetUp() override {
        setUrlOpener([this](const std::string& url) {
            handed.push_back(url);
            // openUrl() returns true for accepted cases only if the opener reports success.
            return true;
        });
    }
    // The opener captures `this`, so it must not outlive the fixture.
    void TearDown() override { setUrlOpener(nullptr); }
    std::vector<std::string> handed;
};

TEST_P(PlatformOpenUrl, OnlyWebAddressesAreHandedOn) {
    const UrlCase& c = GetParam();
    EXPECT_EQ(openUrl(c.url), c.opened);
    if (c.opened) {
        EXPECT_EQ(handed, std::vector<std::string>{c.url});
        EXPECT_EQ(log().count(LogLevel::Warning), 0u);
    } else {
        EXPECT_TRUE(handed.empty());
        EXPECT_EQ(log().count(LogLevel::Warning), 1u);
        EXPECT_TRUE(log().contains(LogLevel::Warning, "only http and https"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Platform, PlatformOpenUrl,
    ::testing::Values(UrlCase{"https", "https://example.com/store?item=3", true},
                      UrlCase{"http_upper_case_scheme", "HTTP://example.com", true},
                      UrlCase{"file", "file:///etc/passwd", false},
                      UrlCase{"javascript", "javascript:alert(document.cookie)", false},
                      UrlCase{"scheme_inside_path", "file:///tmp/https://x", false},
                      UrlCase{"no_host", "https://", false},
                      UrlCase{"no_host_path_only", "http:///etc/passwd", false},
                      UrlCase{"embedded_space", "https://example.com/a b", false},
                      UrlCase{"embedded_newline", "https://example.com/\n--flag", false},
                      UrlCase{"market", "market://details?id=1", false},
                      UrlCase{"empty", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rm::test
