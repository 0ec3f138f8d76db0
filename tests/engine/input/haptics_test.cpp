// The haptics service's gate, which every back end relies on: requests clamped, empty ones
// dropped, and nothing at all while disabled.
#include <gtest/gtest.h>

#include <limits>

#include "engine/input/recording_haptics.h"
#include "tests/support/engine_fixture.h"

namespace rm::test {
namespace {

class HapticsTest : public EngineFixture {
protected:
    // This initialiser runs after the EngineFixture base is built, so engine() is ready here.
    // gtest makes a new fixture for each test, so no records carry over between tests.
    RecordingHaptics& haptics = installRecordingHaptics(engine());
};

TEST_F(HapticsTest, RequestsReachTheBackEndClampedAndEmptyOnesNever) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Strength 3.0 is cut to 1.0 and 60 s to kLongestRumble. Zero, negative and NaN requests are
    // dropped. NaN needs its own rows because it compares false with every bound, so a plain "<=
    // 0" check would let it through.
    const struct {
        float strength;
        double seconds;
        bool reaches;
        RumbleRecord reached;
    } cases[] = {{0.4f, 0.2, true, {0.4f, 0.2}},
                 {3.0f, 0.2, true, {1.0f, 0.2}},
                 {0.4f, 60.0, true, {0.4f, Haptics::kLongestRumble}},
                 {0.0f, 0.2, false, {}},
                 {-1.0f, 0.2, false, {}},
                 {0.4f, 0.0, false, {}},
                 {static_cast<float>(nan), 0.2, false, {}},
                 {0.4f, nan, false, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.strength << " for " << c.seconds << " s");
        haptics.clear();
        haptics.rumble(c.strength, c.seconds);
        // This must be an ASSERT: front() below is undefined on an empty list.
        ASSERT_EQ(haptics.rumbles().size(), c.reaches ? 1u : 0u);
        if (c.reaches) {
            EXPECT_EQ(haptics.rumbles().front(), c.reached);
        }
    }
}

TEST_F(HapticsTest, DisablingStopsOnceAndPassesNothingUntilEnabledAgain) {
    haptics.rumble(1, 0.3);
    haptics.setEnabled(false);
    haptics.setEnabled(false);  // the settings apply it every frame
    EXPECT_EQ(haptics.stops(), 1) << "a rumble still going stops, once";
    haptics.rumble(1, 0.3);
    // The one record is the rumble from before disabling; the request made while disabled is
    // neither passed on nor kept for later.
    EXPECT_EQ(haptics.rumbles().size(), 1u);
    haptics.setEnabled(true);
    EXPECT_EQ(haptics.rumbles().size(), 1u) << "enabling starts nothing by itself";
    haptics.rumble(0.5f, 0.1);
    EXPECT_EQ(haptics.rumbles().size(), 2u);
}

}  // namespace
}  // namespace rm::test
