// Build settings: the shipped file loads, and a broken one is refused with a message that names
// the file and the field, so whoever edits build.json knows what to fix.
#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/assets.h"
#include "game/ads/build_settings.h"
#include "tests/support/engine_fixture.h"

namespace rm::test {
namespace {

// Feeds the settings parser text derived from the shipped file and checks what it accepts or how
// it refuses. Most cases parse the shipped text into a JSON tree, change it, write it out again
// and look for the file, the field and the reason in the exception's message. Starting from the
// shipped file keeps the rest of the input valid, so a refusal comes from the one change. A number
// too large for a tree is put into the raw text instead, and the loader itself is tried on a path
// that is no regular file.
std::string shippedText() {
    std::ifstream in(assetPath("config/build.json"));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(BuildSettings, ShippedFileLoads) {
    BuildSettings s = parseBuildSettings(shippedText(), "build.json");
    EXPECT_FALSE(s.applicationId.empty());
    EXPECT_FALSE(s.bannerAdUnitId.empty());
    EXPECT_EQ(s.promotedGames.size(), 3u);
}

// One way to spoil the file. The pointer and the reported field are spelled differently:
// /web/promotedGames/1 is named web.promotedGames[1] in the message. The reason is only a piece of
// the message, so the wording around it may change.
struct Broken {
    const char* name;
    const char* pointer;  // JSON pointer of the field to break
    nlohmann::json value;  // null: remove the field
    const char* field;    // as the message names it
    const char* why;
};

TEST(BuildSettings, BrokenFilesNameTheFileAndTheField) {
    const Broken cases[] = {
        {"missing field", "/ads/bannerAdUnitId", nullptr, "ads.bannerAdUnitId", "missing"},
        {"missing section", "/remoteConfig", nullptr, "remoteConfig", "missing"},
        {"number for text", "/ads/applicationId", 5, "ads.applicationId", "expected a string"},
        {"text for seconds", "/remoteConfig/totalTimeoutSeconds", "10",
         "remoteConfig.totalTimeoutSeconds", "expected a number"},
        {"not a web address", "/web/privacyPolicy", "javascript:alert(1)", "web.privacyPolicy",
         "http or https"},
        {"file address for the remote config", "/remoteConfig/url", "file:///etc/passwd",
         "remoteConfig.url", "http or https"},
        {"non-http promoted game", "/web/promotedGames/1", "ftp://example.com/game",
         "web.promotedGames[1]", "http or https"},
        {"two promoted games", "/web/promotedGames/2", nullptr, "web.promotedGames", "three"},
        {"negative cap", "/interstitialCap/minSecondsBetween", -1, "interstitialCap.minSecondsBetween",
         "seconds in [0, 3600]"},
        {"text for the cap", "/interstitialCap/minSecondsBetween", "90", "interstitialCap.minSecondsBetween",
         "seconds in"},
        {"number for a cap rule", "/interstitialCap/noneBeforeFirstWin", 1, "interstitialCap.noneBeforeFirstWin",
         "true or false"},
    };
    const nlohmann::json shipped = nlohmann::json::parse(shippedText());
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from a fresh copy, so the damage of one row does not carry over to the
        // next.
        nlohmann::json j = shipped;
        nlohmann::json::json_pointer ptr(c.pointer);
        if (c.value.is_null()) {
            // Removal goes through the parent, because an object erases by key and an array by
            // index: /web/promotedGames/2 becomes erase(2) and leaves two games.
            nlohmann::json& parent = j[ptr.parent_pointer()];
            if (parent.is_array())
                parent.erase(std::stoul(ptr.back()));
            else
                parent.erase(ptr.back());
        }
        else {
            j[ptr] = c.value;
        }
        try {
            parseBuildSettings(j.dump(), "config/build.json");
            // Reached only when the parser accepted the broken text. It records a failure without
            // leaving the loop, so the remaining rows still run.
            ADD_FAILURE() << "accepted";
        } catch (const BuildSettingsError& e) {
            std::string msg = e.what();
            EXPECT_NE(msg.find("config/build.json"), std::string::npos) << msg;
            // The quotes are part of the search, so a message about 'remoteConfig.url' does not
            // pass for one about 'remoteConfig'.
            EXPECT_NE(msg.find(std::string("'") + c.field + "'"), std::string::npos) << msg;
            EXPECT_NE(msg.find(c.why), std::string::npos) << msg;
        }
    }
}

TEST(BuildSettings, AddressSchemesAreMatchedWithoutRegardToCaseAndTheCapIsOptional) {
    nlohmann::json j = nlohmann::json::parse(shippedText());
    j["remoteConfig"]["url"] = "HTTP://example.com/remote.json";
    j["web"]["privacyPolicy"] = "Https://example.com/privacy";
    // With the whole section gone the parser must fall back to 90 seconds and both rules on. The
    // address checked above also shows that the scheme keeps its original spelling.
    j.erase("interstitialCap");
    BuildSettings s = parseBuildSettings(j.dump(), "config/build.json");
    EXPECT_EQ(s.remoteConfigUrl, "HTTP://example.com/remote.json");
    EXPECT_EQ(s.interstitialCap.minSecondsBetween, 90);
    EXPECT_TRUE(s.interstitialCap.noneBeforeFirstWin);
    EXPECT_TRUE(s.interstitialCap.noneInFirstLevelOfRun);
}

TEST(BuildSettings, TextThatIsNoObjectIsRefused) {
    // The truncated text is not JSON at all, while [] and 42 parse well but are no object; all
    // must end in the same exception type.
    for (const char* text : {"", "{\"ads\": ", "[]", "42"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(parseBuildSettings(text, "config/build.json"), BuildSettingsError);
    }
}

}  // namespace
}  // namespace rm::test

namespace rm::test {
namespace {

TEST(BuildSettings, ANumberNoDoubleHoldsNamesItsField) {
    // The text is edited directly because 1e999 overflows a double, and a JSON tree holding
    // infinity would be written out as null.
    std::string text = shippedText();
    const std::string field = "\"minSecondsBetween\":";
    size_t at = text.find(field);
    // Without this stop a failed search would make the offset below meaningless.
    ASSERT_NE(at, std::string::npos) << "the shipped file sets interstitialCap.minSecondsBetween";
    size_t value = text.find_first_of("0123456789", at + field.size());
    // Replaces just the digits after the field name: a value written as 90 is found at the 9, has
    // length 2 and becomes 1e999.
    text.replace(value, text.find_first_not_of("0123456789.", value) - value, "1e999");
    try {
        parseBuildSettings(text, "config/build.json");
        ADD_FAILURE() << "accepted";
    } catch (const BuildSettingsError& e) {
        EXPECT_NE(std::string(e.what()).find("config/build.json: field 'interstitialCap.minSecondsBetween': not valid JSON"),
                  std::string::npos)
            << e.what();
    }
}

TEST(BuildSettings, AFileInPlaceOfTheSettingsThatIsNoRegularFileIsRefusedAtOnce) {
    TempDir dir;
    const std::string fifo = dir.path() + "/build.json";
    // A named pipe exists as a path but is no regular file, and opening one to read blocks until
    // something opens it to write. A loader without the check would hang here, not fail.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_THROW(loadBuildSettings(fifo), BuildSettingsError);  // reading it would wait for a writer
}

}  // namespace
}  // namespace rm::test
