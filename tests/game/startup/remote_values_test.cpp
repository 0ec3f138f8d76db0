// Remote parameters as the remote switch reads them from a fetched file: a value of the wrong
// type or out of range is refused with a warning naming the key and the value kept.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/remote/remote_config_client.h"
#include "game/ads/interstitial_cap.h"
#include "game/level/progress_keys.h"
#include "game/startup/remote_config_fb_script.h"
#include "tests/support/game_fixture.h"

namespace rm::test {
namespace {

// The constructor points the remote client at a file in the test's data directory, so a fetch
// needs no network and an answer is just written there before the scene loads.
class RemoteValues : public GameFixture {
protected:
    RemoteValues() {
        remote::ClientOptions options;
        options.url = "file://" + answerPath();
        remote::RemoteConfigClient::install(engine(), options);
        engine().scenes().registerScene("Remote", [](Engine& e) {
            e.world().createObject("RemoteConfig_FB_Script").addComponent<RemoteConfig_FB_Script>();
        });
    }
    // The cap's rules are static and outlive the fixture, so a tuned value would reach the next
    // test.
    ~RemoteValues() override { InterstitialCap::reset(); }

    std::string answerPath() const { return dataDir() + "/remote.json"; }

    // Serves `json` as the remote answer and starts the switch afresh until it has read it.
    void fetch(const std::string& json) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the scene starts reading it.
        std::ofstream(answerPath()) << json;
        // Lines from an earlier fetch in the same test would otherwise end the wait at once.
        log().clear();
        load("Remote");
        // Each pass sleeps 1 ms of real time for the transfer, then runs a frame; 2000 passes
        // bound the wait.
        for (int n = 0; n < 2000 && !log().contains(LogLevel::Info, "Current Data:"); ++n) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            frames(1);
        }
        ASSERT_TRUE(log().contains(LogLevel::Info, "Fetch completed successfully!"));
    }
};

TEST_F(RemoteValues, AWrongTypedShowAdsAndroidKeepsTheActiveSwitchWithAWarning) {
    for (const char* bad : {R"("true")", "1", "null", R"({"on":true})"}) {
        SCOPED_TRACE(bad);
        // Starts from 1 because a missing key reads as 0, which would look like a switch turned
        // off.
        setKeyValue(keys::RemoteConfigCheck, 1);
        fetch(std::string(R"({"ShowAdsAndroid": )") + bad + "}");
        EXPECT_EQ(key(keys::RemoteConfigCheck), 1);
        EXPECT_TRUE(log().contains(LogLevel::Warning,
                                   "remote config: \"ShowAdsAndroid\" must be true or false, got " +
                                       std::string(bad) + "; keeping RemoteConfigCheck 1"));
    }
    fetch(R"({"ShowAdsAndroid": false})");
    EXPECT_EQ(key(keys::RemoteConfigCheck), 0) << "a boolean still switches";
}

TEST_F(RemoteValues, TheCapIsTunedOnlyByValuesThatPassTheBuildSettingsChecks) {
    // The refused rows expect 90 and true, the values a reset leaves; the first row differs from
    // both, so it passes only if the fetched values were applied.
    const struct {
        const char* json;
        double seconds;
        bool beforeFirstWin;
        const char* warning;  // nullptr: none
    } cases[] = {
        {R"({"InterstitialCapSeconds": 30, "InterstitialNoneBeforeFirstWin": false})", 30, false, nullptr},
        {R"({"InterstitialCapSeconds": -5})", 90, true, "\"InterstitialCapSeconds\" must be seconds in [0, 3600]"},
        {R"({"InterstitialCapSeconds": "90"})", 90, true, "got \"90\"; keeping 90 s"},
        {R"({"InterstitialCapSeconds": 1e9})", 90, true, "\"InterstitialCapSeconds\" must be"},
        {R"({"InterstitialNoneBeforeFirstWin": "no"})", 90, true,
         "\"InterstitialNoneBeforeFirstWin\" must be true or false, got \"no\"; keeping "
         "InterstitialNoneBeforeFirstWin true"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // Without this the 30 and false accepted in the first row would be the values kept in the
        // second.
        InterstitialCap::reset();
        fetch(c.json);
        EXPECT_EQ(InterstitialCap::rules.minSecondsBetween, c.seconds);
        EXPECT_EQ(InterstitialCap::rules.noneBeforeFirstWin, c.beforeFirstWin);
        if (c.warning) {
            EXPECT_TRUE(log().contains(LogLevel::Warning, c.warning));
        }
    }
}

// A server's bytes reach the log escaped: a raw byte that is no UTF-8 (the answer cannot be read)
// and a soft hyphen and a line feed inside a refused value show as escapes, on one line.
TEST_F(RemoteValues, ServerBytesReachTheLogEscaped) {
    auto expectPlainLines = [this] {
        for (const std::string& line : log().texts(LogLevel::Warning))
            for (unsigned char c : line) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << "raw byte " << int(c) << " in: " << line;
    };
    fetch("{\"InterstitialCapSeconds\": \"9\u00ad0\\n\"}");
    EXPECT_TRUE(log().contains(LogLevel::Warning, R"(got "9\u00ad0\n"; keeping 90 s)"));
    expectPlainLines();

    std::ofstream(answerPath()) << "{\"ShowAdsAndroid\": \"\xAD\"}";
    log().clear();
    load("Remote");
    for (int n = 0; n < 2000 && log().texts(LogLevel::Warning).empty(); ++n) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        frames(1);
    }
    ASSERT_FALSE(log().texts(LogLevel::Warning).empty()) << "an unreadable answer is reported";
    EXPECT_TRUE(log().contains(LogLevel::Warning, "\\xad")) << log().texts(LogLevel::Warning).front();
    expectPlainLines();
}

}  // namespace
}  // namespace rm::test
