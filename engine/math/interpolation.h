#pragma once
// Scalar and vector helpers of game code: wrapping, blends, stepping and critically damped springs.
// Angles are in degrees (see engine/math/space.h). Each function matches the usual game-engine
// definition that game code relies on, including the edge cases written beside it.
#include <glm/glm.hpp>

namespace rm {

/// `value` limited to 0..1 (NaN passes through).
inline float clamp01(float value) { return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }
/// a + (b - a) * t, with t unclamped.
inline float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
/// a + (b - a) * clamp01(t).
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
/// a + (b - a) * clamp01(t), per component.
inline glm::vec3 lerp(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * clamp01(t); }
/// Where `value` lies between a and b, clamped to 0..1; 0 when a == b.
float inverseLerp(float a, float b, float value);

/// t wrapped into [0, length) (t - floor(t / length) * length); 0 when length <= 0.
float repeat(float t, float length);
/// Shortest signed turn from `current` to `target`, in (-180, 180]: repeat(target - current, 360),
/// less 360 when above 180. Exactly opposite angles give +180.
float deltaAngle(float current, float target);
/// Blend from a towards b the short way round; t clamped to 0..1. The result is not wrapped
/// (lerpAngle(350, 10, 1) is 370).
float lerpAngle(float a, float b, float t);

/// Steps `current` towards `target` by at most `maxDelta`, landing exactly on it; a negative
/// maxDelta steps away.
float moveTowards(float current, float target, float maxDelta);
/// Steps a point straight towards `target` by at most `maxDelta` units, landing exactly on it.
glm::vec3 moveTowards(glm::vec3 current, glm::vec3 target, float maxDelta);
/// moveTowards for angles, going the short way; returns `target` itself once within maxDelta.
float moveTowardsAngle(float current, float target, float maxDelta);

/// Critically damped spring towards `target`, reaching it in about `smoothTime` seconds
/// (floored at 0.0001); the change is limited to maxSpeed * smoothTime (pass INFINITY for no
/// limit). `velocity` is the caller's state, updated in place. The output never passes the target:
/// when it would, it lands on the target and velocity becomes 0 (also with dt 0: never NaN).
float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float dt);
/// smoothDamp towards current + deltaAngle(current, target): the short way round, not wrapped.
float smoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float maxSpeed, float dt);
/// smoothDamp of a point; maxSpeed limits the length of the change, the no-overshoot test is along
/// the line to the target.
glm::vec3 smoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                     float maxSpeed, float dt);

}  // namespace rm
