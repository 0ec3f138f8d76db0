/*
 * Stateless math for wrapping, stepping and spring smoothing. The angle functions rest on repeat
 * and deltaAngle: they find the short signed turn, then hand a plain number to the linear
 * versions, so results may leave 0..360. The springs keep their only state in the caller's
 * velocity, which must be passed back in on the next call.
 */
#include "engine/math/interpolation.h"

#include <cmath>

namespace rm {

float inverseLerp(float a, float b, float value) {
    // Avoids dividing by zero. A reversed range works too: inverseLerp(10, 0, 2.5) is 0.75.
    if (a == b) return 0.0f;
    return clamp01((value - a) / (b - a));
}

float repeat(float t, float length) {
    // Written as a negation so that a NaN length also returns 0.
    if (!(length > 0.0f)) return 0.0f;
    float r = std::fmod(t, length);  // exact, unlike t - floor(t / length) * length
    // fmod keeps the sign of t, so repeat(-30, 360) arrives here as -30 and becomes 330.
    if (r < 0.0f) r += length;
    return r >= length ? 0.0f : r;  // a tiny negative t rounds up to `length` itself
}

float deltaAngle(float current, float target) {
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which becomes -20
    // below.
    float delta = repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

float moveTowards(float current, float target, float maxDelta) {
    float diff = target - current;
    if (std::fabs(diff) <= maxDelta) return target;
    return current + (diff < 0.0f ? -maxDelta : maxDelta);
}

glm::vec3 moveTowards(glm::vec3 current, glm::vec3 target, float maxDelta) {
    glm::vec3 toTarget = target - current;
    float distSq = glm::dot(toTarget, toTarget);
    // Squaring hides the sign of maxDelta, so it is tested separately to let negative steps move
    // away. The zero test prevents a division by zero in the next line.
    if (distSq == 0.0f || (maxDelta >= 0.0f && distSq <= maxDelta * maxDelta)) return target;
    return current + toTarget / std::sqrt(distSq) * maxDelta;
}

float moveTowardsAngle(float current, float target, float maxDelta) {
    float delta = deltaAngle(current, target);
    // The comparison is strict: from 350 to 10, a maxDelta of 30 returns 10, but exactly 20 goes
    // on to moveTowards and returns 370, the same direction unwrapped.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return moveTowards(current, current + delta, maxDelta);
}

namespace {

struct Spring {
    float omega;
    float decay;  // 1 / (1 + x + 0.48x² + 0.235x³), a cheap stand-in for exp(-x)
};

Spring springFor(float smoothTime, float dt) {
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    return {omega, 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x)};
}

}  // namespace

float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float dt) {
    // The floor keeps omega finite when smoothTime is 0 or negative.
    smoothTime = std::fmax(0.0001f, smoothTime);
    Spring s = springFor(smoothTime, dt);
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    float change = current - target;
    if (change < -maxChange) change = -maxChange;
    else if (change > maxChange) change = maxChange;
    // The spring aims at a target no further off than maxChange. With maxSpeed 10 and smoothTime
    // 0.5, a target 100 away pulls as if it were 5 away; the real one is kept for the overshoot
    // test.
    target = current - change;
    float temp = (velocity + s.omega * change) * dt;
    velocity = (velocity - s.omega * temp) * s.decay;
    float output = target + (change + temp) * s.decay;
    // True when the output has reached or crossed the target from either side: rising and now
    // above it, or not rising and now at or below it.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = 0.0f;  // (output - originalTarget) / dt, without the 0/0 when dt is 0
    }
    return output;
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float maxSpeed, float dt) {
    return smoothDamp(current, current + deltaAngle(current, target), velocity, smoothTime,
                      maxSpeed, dt);
}

glm::vec3 smoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                     float maxSpeed, float dt) {
    smoothTime = std::fmax(0.0001f, smoothTime);
    Spring s = springFor(smoothTime, dt);
    glm::vec3 originalTarget = target;
    glm::vec3 change = current - target;
    float maxChange = maxSpeed * smoothTime;
    float changeSq = glm::dot(change, change);
    // Scales the whole vector, so limiting the speed does not bend the path. A zero change never
    // enters, which keeps the division valid.
    if (changeSq > maxChange * maxChange) change *= maxChange / std::sqrt(changeSq);
    target = current - change;
    glm::vec3 temp = (velocity + s.omega * change) * dt;
    velocity = (velocity - s.omega * temp) * s.decay;
    glm::vec3 output = target + (change + temp) * s.decay;
    // Positive only when the output lies beyond the target as seen from current. Landing exactly
    // on it, or starting there, gives 0 and keeps the velocity.
    if (glm::dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        velocity = glm::vec3(0.0f);
    }
    return output;
}

}  // namespace rm
