#pragma once
// Space conventions of the whole engine, and the rotation helpers that follow from them.
//
// - Y is up, X is right, Z is forward: a left-handed frame. Distances are in units (metres).
// - Angles at every public interface are in degrees; radians appear only inside implementations.
// - Rotations are glm quaternions with glm's standard (right-hand-rule) formulas, so that:
//     yaw   +90° about Y takes +Z (forward) to +X (right): turning right is positive;
//     pitch +90° about X takes +Z to -Y: positive pitch tips the nose down;
//     roll  +90° about Z takes +X to +Y.
// - Euler angles (x, y, z) rotate about z first, then x, then y, all about the world axes:
//     q = angleAxis(y, Y) * angleAxis(x, X) * angleAxis(z, Z).
//   Read back, each angle is in [0, 360), with x taken from the pitch range [-90, 90] (so a pitch of
//   -30 reads as 330). At x = ±90 the y and z turns share one axis; the whole turn is put in y and
//   z reads 0. Pitches within ~0.0006° of ±90 read as exactly ±90, so an editor's 90 stays 90.
// - Yaw is the rotation about the world's vertical: the Euler y.
// - A look rotation points +Z at the target and keeps the world's vertical as up:
//     right = cross(up, forward), up' = cross(forward, right), matrix columns right / up' / forward.
// - Rendering uses left-handed view and projection matrices (glm lookAtLH / perspectiveLH_NO), with
//   OpenGL's -1..1 clip depth. Never define GLM_FORCE_DEPTH_ZERO_TO_ONE.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rm {

inline constexpr glm::vec3 kWorldRight{1.0f, 0.0f, 0.0f};
inline constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};
inline constexpr glm::vec3 kWorldForward{0.0f, 0.0f, 1.0f};

/// Rotation of Euler angles (x, y, z) in degrees, applied z, then x, then y.
glm::quat eulerToQuat(glm::vec3 eulerDeg);
/// Euler angles in degrees of a rotation, each in [0, 360); z is 0 when x is at ±90 (gimbal lock).
/// The quaternion need not be normalised.
glm::vec3 quatToEuler(glm::quat rotation);

/// Rotation whose +Z points along `forward`, with `up` kept as close to vertical as possible.
/// A zero forward gives the identity. A forward parallel to `up` gives a pitch of ±90 with
/// right = cross(up, +Z) normalised: for the default up, +X, as when tilting a forward view.
glm::quat lookRotation(glm::vec3 forward, glm::vec3 up = kWorldUp);

/// Yaw in degrees, in [0, 360): the Euler y, i.e. the heading of forward on the ground plane.
float yawOf(glm::quat rotation);
/// Rotation of `deg` about the world's vertical.
glm::quat yawRotation(float deg);
/// Rotation of `deg` about `axis` (need not be normalised; a zero axis gives the identity).
glm::quat angleAxis(float deg, glm::vec3 axis);

/// Local +Z of a rotation, in world space.
inline glm::vec3 forwardOf(glm::quat rotation) { return rotation * kWorldForward; }
/// Local +Y of a rotation, in world space.
inline glm::vec3 upOf(glm::quat rotation) { return rotation * kWorldUp; }
/// Local +X of a rotation, in world space.
inline glm::vec3 rightOf(glm::quat rotation) { return rotation * kWorldRight; }

/// Spherical blend along the shorter arc; t is clamped to 0..1.
glm::quat slerp(glm::quat a, glm::quat b, float t);
/// Normalised linear blend along the shorter arc; t is clamped to 0..1.
glm::quat nlerp(glm::quat a, glm::quat b, float t);
/// Angle in degrees, in [0, 180], of the rotation that takes `a` to `b`.
float angleBetween(glm::quat a, glm::quat b);
/// Angle in degrees, in [0, 180], between two directions; 0 when either is zero.
float angleBetween(glm::vec3 a, glm::vec3 b);

/// Local-to-world matrix: scale, then rotate, then translate.
glm::mat4 trs(glm::vec3 position, glm::quat rotation, glm::vec3 scale);
/// Left-handed view matrix of a camera at `position` looking along forwardOf(rotation); equals
/// glm::lookAtLH(position, position + forward, up) and keeps the camera's roll.
glm::mat4 viewMatrixLH(glm::vec3 position, glm::quat rotation);
/// Left-handed perspective projection with GL's -1..1 depth; fovY in degrees.
glm::mat4 perspectiveLH(float fovYDeg, float aspect, float nearPlane, float farPlane);

}  // namespace rm
