/*
 * Checks the rotation and matrix helpers against directions worked out by hand and against GLM's
 * left-handed view and projection matrices. The convention is x right, y up and z forward, with
 * euler angles in degrees. Vectors are compared per component and rotations by the angle between
 * them, so two euler triples that stand for one rotation still agree. Later tests build their
 * inputs with the euler and yaw conversions that the first ones pin down.
 */
#include "engine/math/space.h"

#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/math/interpolation.h"

namespace rm {
namespace {

void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The angle has to ignore the quaternion's sign. In the round trip a roll of -360 halves to -180
// and gives w = -1, while the zeros read back give w = 1, yet both are the same rotation.
void expectSameRotation(glm::quat a, glm::quat b, float toleranceDeg = 1e-3f) {
    EXPECT_LT(angleBetween(a, b), toleranceDeg);
}

TEST(Space, EulerRotationOrderIsZThenXThenY) {
    struct Case {
        glm::vec3 euler, forward, up;
    };
    // Forward and up fix the whole rotation, since right follows from them. In {90, 90, 0} the
    // pitch turns forward to -y and up to +z; the yaw then leaves forward alone and swings up to
    // +x. With the yaw first, forward would end at +x.
    const Case cases[] = {
        {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},     // yaw right
        {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},    // pitch +90 looks down
        {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},    // roll keeps forward
        {{90, 90, 0}, {0, -1, 0}, {1, 0, 0}},   // x before y: still looking down, top to the right
        {{0, 90, 90}, {1, 0, 0}, {0, 0, 1}},    // z before y: the rolled top is carried by the yaw
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << " " << c.euler.y << " " << c.euler.z);
        glm::quat q = eulerToQuat(c.euler);
        expectNear(forwardOf(q), c.forward);
        expectNear(upOf(q), c.up);
        // A product applies its rightmost factor first: roll, then pitch, then yaw, each about a
        // fixed axis.
        expectSameRotation(q, yawRotation(c.euler.y) * angleAxis(c.euler.x, {1, 0, 0}) *
                                  angleAxis(c.euler.z, {0, 0, 1}));
    }
}

TEST(Space, EulerRoundTrip) {
    struct Case {
        glm::vec3 euler, readBack;
    };
    // At pitch 90, yaw and roll turn about the same line, so just their difference survives: 30 -
    // 40 = -10, read back as 350 with roll 0. At pitch -90 it is the sum, 70.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-30, -45, -60}, {330, 315, 300}},
        {{89, 10, 20}, {89, 10, 20}},
        {{271, 359, 1}, {271, 359, 1}},
        {{0, 180, 0}, {0, 180, 0}},
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 40}, {90, 350, 0}},    // gimbal lock: y takes y - z
        {{-90, 30, 40}, {270, 70, 0}},   // gimbal lock: y takes y + z
        {{120, 0, 0}, {60, 180, 180}},   // beyond the pitch range: the equivalent triple
        {{0, 720, -360}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << " " << c.euler.y << " " << c.euler.z);
        glm::quat q = eulerToQuat(c.euler);
        glm::vec3 back = quatToEuler(q);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
            // Compared around the circle, so 359.999 read back for an expected 0 is off by 0.001
            // and not by a full turn.
            EXPECT_NEAR(deltaAngle(back[i], c.readBack[i]), 0.0f, 2e-3f) << "axis " << i;
        }
        expectSameRotation(eulerToQuat(back), q);
        expectNear(quatToEuler(q * 3.0f), back, 1e-3f);  // scale does not matter
    }
}

TEST(Space, LookRotationPointsForwardAtTargetWithWorldUp) {
    const glm::vec3 eye(1, 2, 3);
    // The last two targets lie straight below and above the eye, where forward is parallel to
    // world up and their cross product gives no right axis.
    const glm::vec3 targets[] = {{1, 2, 10}, {5, 2, 3}, {1, 2, -4}, {4, 6, 0}, {1, -5, 3}, {1, 9, 3}};
    for (glm::vec3 target : targets) {
        SCOPED_TRACE(testing::Message() << "target " << target.x << " " << target.y << " " << target.z);
        glm::quat q = lookRotation(target - eye);
        expectNear(forwardOf(q), glm::normalize(target - eye));
        EXPECT_NEAR(rightOf(q).y, 0.0f, 1e-5f);  // no roll
        // Up is level when looking straight up or down, so its y may be zero there but must not
        // turn negative.
        EXPECT_GE(upOf(q).y, -1e-5f);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
    }
    expectSameRotation(lookRotation({0, 0, 1}), glm::quat(1, 0, 0, 0));
    expectSameRotation(lookRotation({2, 0, 0}), yawRotation(90));
    expectSameRotation(lookRotation({0, -1, 0}), eulerToQuat({90, 0, 0}));  // straight down
    expectSameRotation(lookRotation({0, 1, 0}), eulerToQuat({-90, 0, 0}));  // straight up
    // A zero direction has no heading and yields the identity.
    expectSameRotation(lookRotation({0, 0, 0}), glm::quat(1, 0, 0, 0));
}

TEST(Space, YawAndAngleAxis) {
    EXPECT_NEAR(yawOf(eulerToQuat({20, 135, 10})), 135, 1e-3f);
    EXPECT_NEAR(yawOf(yawRotation(-90)), 270, 1e-3f);
    EXPECT_NEAR(yawOf(lookRotation({1, -1, 1})), 45, 1e-3f);
    expectSameRotation(angleAxis(90, {0, 2, 0}), yawRotation(90));
    expectSameRotation(angleAxis(90, {0, 0, 0}), glm::quat(1, 0, 0, 0));
    expectNear(rightOf(yawRotation(90)), {0, 0, -1});
}

TEST(Space, SlerpAndAngles) {
    EXPECT_NEAR(yawOf(slerp(yawRotation(0), yawRotation(90), 0.5f)), 45, 1e-3f);
    // The factor is clamped to 1; extrapolating by 2 would give 180.
    EXPECT_NEAR(yawOf(slerp(yawRotation(0), yawRotation(90), 2)), 90, 1e-3f);
    // The short way from 350 to 10 passes 0, whichever sign the second quaternion has.
    EXPECT_NEAR(deltaAngle(yawOf(slerp(yawRotation(350), -yawRotation(10), 0.5f)), 0), 0, 1e-3f);
    EXPECT_NEAR(deltaAngle(yawOf(nlerp(yawRotation(350), -yawRotation(10), 0.5f)), 0), 0, 1e-3f);

    EXPECT_NEAR(angleBetween(yawRotation(350), yawRotation(10)), 20, 1e-3f);
    EXPECT_NEAR(angleBetween(eulerToQuat({0, 0, 180}), glm::quat(1, 0, 0, 0)), 180, 1e-3f);
    EXPECT_NEAR(angleBetween(glm::vec3(1, 0, 0), glm::vec3(0, 3, 0)), 90, 1e-4f);
    EXPECT_NEAR(angleBetween(glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0)), 180, 1e-4f);
    // A zero vector has no direction; the result is exactly 0, not NaN.
    EXPECT_EQ(angleBetween(glm::vec3(0), glm::vec3(1, 0, 0)), 0);
}

TEST(Space, TrsViewAndProjectionAreLeftHanded) {
    glm::mat4 m = trs({1, 2, 3}, yawRotation(90), {2, 2, 2});
    // Scale, then rotate, then translate: (0, 0, 1) becomes (0, 0, 2), the yaw takes it to (2, 0,
    // 0), and the offset gives (3, 2, 3).
    expectNear(glm::vec3(m * glm::vec4(0, 0, 1, 1)), {3, 2, 3});

    const glm::vec3 eye(1, 2, 3);
    const glm::quat rotation = eulerToQuat({20, 30, 0});
    glm::mat4 view = viewMatrixLH(eye, rotation);
    glm::mat4 expected = glm::lookAtLH(eye, eye + forwardOf(rotation), upOf(rotation));
    for (int c = 0; c < 4; ++c) expectNear(glm::vec3(view[c]), glm::vec3(expected[c]));
    // A point ahead of the camera and to its right is at +x, +z in view space; roll is kept.
    expectNear(glm::vec3(view * glm::vec4(eye + 5.0f * forwardOf(rotation) + rightOf(rotation), 1)),
               {1, 0, 5});
    glm::quat rolled = eulerToQuat({0, 0, 90});
    expectNear(glm::vec3(viewMatrixLH(glm::vec3(0), rolled) * glm::vec4(0, 1, 0, 1)), {1, 0, 0});

    glm::mat4 proj = perspectiveLH(60, 16.0f / 9.0f, 0.5f, 100);
    glm::mat4 glmProj = glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.5f, 100.0f);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(proj[c][r], glmProj[c][r], 1e-5f);
    // The projection puts view-space z into w, so depth is known only after the divide.
    glm::vec4 nearPoint = proj * glm::vec4(0, 0, 0.5f, 1);
    glm::vec4 farPoint = proj * glm::vec4(0, 0, 100, 1);
    EXPECT_NEAR(nearPoint.z / nearPoint.w, -1, 1e-5f);  // GL's -1..1 depth
    EXPECT_NEAR(farPoint.z / farPoint.w, 1, 1e-5f);
}

}  // namespace
}  // namespace rm
