// What the novice autopilot knows of an enemy: nothing until its reaction time has passed, then
// always the enemy as it was at least a quarter of a second ago, off by its aim error, the same for
// the same seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/world.h"
#include "game/startup/novice_sight.h"
#include "tests/support/engine_fixture.h"

namespace rm::test {
namespace {

struct Watch {
    std::vector<NoviceSight::Seen> seen;
};

// An enemy flying along +X at 10 units a second, 20 units ahead, watched at 50 frames a second.
Watch watch(const AutopilotSkill& skill, GameObject* enemy, int frames) {
    NoviceSight sight(skill);
    Watch w;
    for (int f = 0; f < frames; ++f) {
        const double t = f * 0.02;
        w.seen.push_back(sight.see(t, glm::vec3(0), {enemy, glm::vec3(10 * t, 0, 20), 0.5f}));
    }
    return w;
}

class NoviceSightTest : public EngineFixture {};

TEST_F(NoviceSightTest, SeesLateAndOffByItsAimButAlwaysTheSameForOneSeed) {
    GameObject& enemy = world().createObject("Eagle");
    AutopilotSkill exact = AutopilotSkill::novice(7);
    exact.aimErrorDegrees = 0;
    const Watch w = watch(exact, &enemy, 150);
    for (int f = 0; f < 12; ++f) EXPECT_EQ(w.seen[f].enemy, nullptr) << "nothing before a quarter second, frame " << f;
    for (int f = 25; f < 150; ++f) {
        ASSERT_EQ(w.seen[f].enemy, &enemy) << f;
        // Where the enemy was: at least 0.25 s and at most the slowest reaction ago.
        const double lag = f * 0.02 - w.seen[f].point.x / 10;
        EXPECT_GE(lag, 0.25 - 1e-4) << f;
        EXPECT_LE(lag, exact.reactionSeconds + exact.reactionSpread + 0.02) << f;
        EXPECT_NEAR(w.seen[f].point.z, 20, 1e-4) << f;
    }

    const AutopilotSkill rough = AutopilotSkill::novice(7);
    const Watch a = watch(rough, &enemy, 150), b = watch(rough, &enemy, 150),
                other = watch(AutopilotSkill::novice(8), &enemy, 150);
    float off = 0, differs = 0;
    for (int f = 25; f < 150; ++f) {
        EXPECT_EQ(a.seen[f].point, b.seen[f].point) << "one seed, one game";
        off = std::max(off, glm::distance(a.seen[f].point, w.seen[f].point));
        differs = std::max(differs, glm::distance(a.seen[f].point, other.seen[f].point));
    }
    EXPECT_GT(off, 0.05f) << "the aim is off";
    EXPECT_LT(off, 20 * std::tan(glm::radians(4 * rough.aimErrorDegrees)) * 1.5f) << "by a few degrees only";
    EXPECT_GT(differs, 0.0f) << "another seed aims otherwise";
}

}  // namespace
}  // namespace rm::test
