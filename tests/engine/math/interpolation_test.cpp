/*
 * Checks the scalar, angle and point interpolation functions by calling them directly, with no
 * engine behind them. Most of the simple functions run through tables of arguments and expected
 * results, where a trace names the failing row. The smoothing functions also carry a velocity,
 * passed by reference, which the caller must keep and hand back on the next step. Angles are in
 * degrees, and several results are deliberately left outside 0 to 360, so the expected values must
 * not be wrapped.
 */
#include "engine/math/interpolation.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace rm {
namespace {

// Passed as the maximum speed where a test wants no speed limit.
constexpr float kInf = std::numeric_limits<float>::infinity();

// The letters are the arguments in call order; what each means depends on the function under test.
struct Case3 {
    float a, b, c, expected;
};
struct Case2 {
    float a, b, expected;
};

TEST(Interpolation, Repeat) {
    // The row with -1e-7 guards the upper end: adding 360 to so small a number rounds to 360 in a
    // float, which is outside the range. A length of 0 gives 0.
    const Case2 cases[] = {
        {5, 360, 5},     {370, 360, 10}, {-10, 360, 350}, {720, 360, 0},  {-360, 360, 0},
        {-1e-7f, 360, 0}, {2.5f, 1, 0.5f}, {-0.25f, 1, 0.75f}, {3, 0, 0},
    };
    for (const Case2& c : cases) {
        SCOPED_TRACE(testing::Message() << "repeat(" << c.a << ", " << c.b << ")");
        float r = repeat(c.a, c.b);
        EXPECT_NEAR(r, c.expected, 1e-4f);
        // With a length of 0 no result can be both at least 0 and below the length, so that row
        // skips the range check.
        if (c.b > 0) {
            EXPECT_GE(r, 0.0f);
            EXPECT_LT(r, c.b);
        }
    }
}

TEST(Interpolation, DeltaAngle) {
    // Results lie above -180 and up to 180, so a half turn comes out as +180 in either direction.
    // For 1000 to -1000 the difference is -2000, and six full turns added give 160.
    const Case2 cases[] = {
        {350, 10, 20},  {10, 350, -20}, {0, 180, 180},  {180, 0, 180},  {0, -180, 180},
        {90, -90, 180}, {0, 190, -170}, {-10, 10, 20},  {720, 10, 10},  {0, 0, 0},
        {0, 360, 0},    {0, -181, 179}, {-350, -10, -20}, {1000, -1000, 160},
    };
    for (const Case2& c : cases) {
        SCOPED_TRACE(testing::Message() << "deltaAngle(" << c.a << ", " << c.b << ")");
        EXPECT_NEAR(deltaAngle(c.a, c.b), c.expected, 1e-4f);
    }
}

TEST(Interpolation, LerpAngleGoesTheShortWayAndClamps) {
    // The result continues from the first angle without wrapping: 350 to 10 is +20, so halfway is
    // 360 and the end is 370. For 0 to 270 the short way is -90, and half of that is -45.
    const Case3 cases[] = {
        {350, 10, 0.5f, 360}, {10, 350, 0.5f, 0}, {0, 270, 0.5f, -45}, {0, 90, 2, 90},
        {0, 90, -1, 0},       {0, 180, 0.5f, 90}, {350, 10, 1, 370},
    };
    for (const Case3& c : cases) {
        SCOPED_TRACE(testing::Message() << "lerpAngle(" << c.a << ", " << c.b << ", " << c.c << ")");
        EXPECT_NEAR(lerpAngle(c.a, c.b, c.c), c.expected, 1e-4f);
    }
}

TEST(Interpolation, MoveTowards) {
    // A negative step moves away from the target, 0 to -3 here, while a step that is too long
    // stops on it.
    const Case3 cases[] = {
        {0, 10, 3, 3}, {0, 10, 20, 10}, {10, 0, 3, 7}, {0, 10, -3, -3}, {5, 5, 0, 5}, {0, -10, 10, -10},
    };
    for (const Case3& c : cases) {
        SCOPED_TRACE(testing::Message() << "moveTowards(" << c.a << ", " << c.b << ", " << c.c << ")");
        EXPECT_EQ(moveTowards(c.a, c.b, c.c), c.expected);
    }
}

TEST(Interpolation, MoveTowardsAngle) {
    // A partial step continues from the current angle, but a step that reaches the target returns
    // the target as given: 350 towards 10 by 30 yields 10, not 370.
    const Case3 cases[] = {
        {350, 10, 5, 355}, {350, 10, 30, 10}, {10, 350, 5, 5}, {0, 180, 90, 90}, {0, -90, 100, -90},
    };
    for (const Case3& c : cases) {
        SCOPED_TRACE(testing::Message() << "moveTowardsAngle(" << c.a << ", " << c.b << ", " << c.c << ")");
        EXPECT_NEAR(moveTowardsAngle(c.a, c.b, c.c), c.expected, 1e-4f);
    }
}

TEST(Interpolation, MoveTowardsPointStopsExactlyOnTarget) {
    // The target is 5 away, so a step of 1 covers a fifth of (3, 4, 0). A step of exactly 5 must
    // return the target without rounding, and a distance of 0 must not lead to a division by it.
    glm::vec3 step = moveTowards(glm::vec3(0), glm::vec3(3, 4, 0), 1.0f);
    EXPECT_NEAR(step.x, 0.6f, 1e-6f);
    EXPECT_NEAR(step.y, 0.8f, 1e-6f);
    EXPECT_EQ(moveTowards(glm::vec3(0), glm::vec3(3, 4, 0), 5.0f), glm::vec3(3, 4, 0));
    EXPECT_EQ(moveTowards(glm::vec3(1), glm::vec3(1), 0.0f), glm::vec3(1));
}

TEST(Interpolation, Clamp01AndLerps) {
    // The middle number is only filler, as clamp01 takes one argument.
    const Case2 clampCases[] = {{-1, 0, 0}, {0, 0, 0}, {0.5f, 0, 0.5f}, {1, 0, 1}, {2, 0, 1}};
    for (const Case2& c : clampCases) EXPECT_EQ(clamp01(c.a), c.expected) << c.a;

    EXPECT_EQ(lerp(2, 4, 0.5f), 3);
    EXPECT_EQ(lerp(2, 4, 3), 4);
    EXPECT_EQ(lerp(2, 4, -1), 2);
    EXPECT_EQ(lerpUnclamped(2, 4, 3), 8);
    EXPECT_EQ(inverseLerp(2, 4, 3), 0.5f);
    EXPECT_EQ(inverseLerp(2, 4, 10), 1);
    // A range may run downwards: (3.5 - 4) / (2 - 4) = 0.25. An empty range gives 0 instead of
    // dividing by zero.
    EXPECT_EQ(inverseLerp(4, 2, 3.5f), 0.25f);
    EXPECT_EQ(inverseLerp(2, 2, 3), 0);
}

TEST(Interpolation, SmoothDampAngleWorkedExample) {
    float velocity = 0;
    // From rest the first step covers 0.716 degrees, an average of about 36 a second, and ends at
    // 70. The second step starts from that velocity and so covers almost 2 degrees.
    float angle = smoothDampAngle(0, 90, velocity, 0.3f, kInf, 0.02f);
    EXPECT_NEAR(angle, 0.716f, 1e-3f);
    EXPECT_NEAR(velocity, 70.03f, 1e-2f);
    angle = smoothDampAngle(angle, 90, velocity, 0.3f, kInf, 0.02f);
    EXPECT_NEAR(angle, 2.653f, 1e-3f);
    EXPECT_NEAR(velocity, 122.6f, 0.1f);
}

TEST(Interpolation, SmoothDampAngleGoesTheShortWayUnwrapped) {
    float velocity = 0;
    float angle = smoothDampAngle(350, 10, velocity, 0.3f, kInf, 0.02f);
    EXPECT_GT(angle, 350);
    EXPECT_GT(velocity, 0);
    // 200 steps make 4 s, over 13 times the smoothing time, so the angle has settled. It rests at
    // 370, the same direction as 10, because each result is fed back unwrapped.
    for (int i = 0; i < 200; ++i) angle = smoothDampAngle(angle, 10, velocity, 0.3f, kInf, 0.02f);
    EXPECT_NEAR(angle, 370, 1e-2f);
}

TEST(Interpolation, SmoothDampNeverOvershoots) {
    float velocity = 1000;  // would carry the spring far past the target in one frame
    // Cut off exactly at the target with the velocity cleared, so the next step does not shoot
    // past it.
    EXPECT_EQ(smoothDamp(0, 1, velocity, 0.3f, kInf, 0.02f), 1);
    EXPECT_EQ(velocity, 0);

    velocity = 5;  // at the target with no time passing: velocity 0, not 0/0
    EXPECT_EQ(smoothDamp(1, 1, velocity, 0.3f, kInf, 0), 1);
    EXPECT_EQ(velocity, 0);
}

TEST(Interpolation, SmoothDampMaxSpeedLimitsTheChange) {
    float limited = 0, free = 0;
    // A change limited to maxSpeed * smoothTime = 10 moves as if the target were 10 away.
    float a = smoothDamp(0, 100, limited, 1, 10, 0.1f);
    float b = smoothDamp(0, 10, free, 1, kInf, 0.1f);
    EXPECT_FLOAT_EQ(a, b);
    // The velocity must agree too, since it feeds the next step.
    EXPECT_FLOAT_EQ(limited, free);
}

TEST(Interpolation, SmoothDampPointMatchesScalarAndStopsOnTarget) {
    glm::vec3 velocity(0);
    float scalarVelocity = 0;
    // Movement along one axis makes the vector's distance equal to the scalar one, so both
    // versions must give the same numbers.
    glm::vec3 p = smoothDamp(glm::vec3(0), glm::vec3(0, 0, 90), velocity, 0.3f, kInf, 0.02f);
    float s = smoothDamp(0, 90, scalarVelocity, 0.3f, kInf, 0.02f);
    EXPECT_FLOAT_EQ(p.z, s);
    EXPECT_FLOAT_EQ(velocity.z, scalarVelocity);

    velocity = glm::vec3(0, 0, 1000);
    EXPECT_EQ(smoothDamp(glm::vec3(0), glm::vec3(0, 0, 1), velocity, 0.3f, kInf, 0.02f),
              glm::vec3(0, 0, 1));
    EXPECT_EQ(velocity, glm::vec3(0));
}

}  // namespace
}  // namespace rm
