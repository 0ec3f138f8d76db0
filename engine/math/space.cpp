#include "engine/math/space.h"

#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

namespace rm {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kRadToDeg = 180.0 / kPi;

// Below this cos(pitch) the y and z turns are treated as one (|pitch| within ~0.0006° of 90):
// well above the noise a float quaternion carries, so an editor's 90 reads back as 90.
constexpr double kGimbalCos = 1e-5;

// Degrees in [0, 360) for display; a hair below zero reads as 0, not as 360.
float wrapDegrees(double deg) {
    double r = std::fmod(deg, 360.0);
    if (r < 0.0) r += 360.0;
    float f = static_cast<float>(r);
    return f >= 360.0f ? 0.0f : f;
}

}  // namespace

glm::quat eulerToQuat(glm::vec3 eulerDeg) {
    // Built in double so that whole angles (90, 180) come out as clean as floats allow.
    glm::dvec3 half = glm::dvec3(eulerDeg) * (0.5 * kDegToRad);
    glm::dquat qx(std::cos(half.x), std::sin(half.x), 0.0, 0.0);
    glm::dquat qy(std::cos(half.y), 0.0, std::sin(half.y), 0.0);
    glm::dquat qz(std::cos(half.z), 0.0, 0.0, std::sin(half.z));
    return glm::quat(qy * qx * qz);
}

glm::vec3 quatToEuler(glm::quat rotation) {
    glm::dquat q(rotation);
    double len = glm::length(q);
    if (!(len > 0.0)) return glm::vec3(0.0f);
    q /= len;
    const double w = q.w, x = q.x, y = q.y, z = q.z;
    // Rows and columns of R = Ry(b) Rx(a) Rz(c) that the decomposition needs (r<row><col>).
    const double r00 = 1.0 - 2.0 * (y * y + z * z);
    const double r01 = 2.0 * (x * y - w * z);
    const double r02 = 2.0 * (x * z + w * y);
    const double r10 = 2.0 * (x * y + w * z);
    const double r11 = 1.0 - 2.0 * (x * x + z * z);
    const double r12 = 2.0 * (y * z - w * x);  // -sin(a)
    const double r22 = 1.0 - 2.0 * (x * x + y * y);
    const double cosPitch = std::sqrt(r02 * r02 + r22 * r22);  // cos(a) >= 0 for a in [-90, 90]
    double pitch, yaw, roll;
    if (cosPitch > kGimbalCos) {
        pitch = std::atan2(-r12, cosPitch);
        yaw = std::atan2(r02, r22);
        roll = std::atan2(r10, r11);
    } else {
        // Row 0 is (cos(b - s c), s sin(b - s c), 0) with s = sin(a) = ±1: the whole turn goes to yaw.
        double s = -r12 > 0.0 ? 1.0 : -1.0;
        pitch = s * (kPi / 2.0);
        yaw = std::atan2(s * r01, r00);
        roll = 0.0;
    }
    return {wrapDegrees(pitch * kRadToDeg), wrapDegrees(yaw * kRadToDeg),
            wrapDegrees(roll * kRadToDeg)};
}

glm::quat lookRotation(glm::vec3 forward, glm::vec3 up) {
    float forwardLen = glm::length(forward);
    if (!(forwardLen > 1e-12f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    glm::vec3 f = forward / forwardLen;
    if (!(glm::length(up) > 1e-12f)) up = kWorldUp;
    glm::vec3 right = glm::cross(up, f);
    float rightLen = glm::length(right);
    if (rightLen < 1e-6f * glm::length(up)) {
        // Looking along the vertical: keep the right of a view tilted there from world forward.
        right = glm::cross(up, kWorldForward);
        if (glm::length(right) < 1e-6f * glm::length(up)) right = glm::cross(up, kWorldRight);
        rightLen = glm::length(right);
    }
    right /= rightLen;
    glm::vec3 trueUp = glm::cross(f, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

float yawOf(glm::quat rotation) { return quatToEuler(rotation).y; }

glm::quat yawRotation(float deg) { return angleAxis(deg, kWorldUp); }

glm::quat angleAxis(float deg, glm::vec3 axis) {
    float len = glm::length(axis);
    if (!(len > 0.0f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    double half = static_cast<double>(deg) * (0.5 * kDegToRad);
    glm::vec3 v = axis / len * static_cast<float>(std::sin(half));
    return glm::quat(static_cast<float>(std::cos(half)), v.x, v.y, v.z);
}

glm::quat slerp(glm::quat a, glm::quat b, float t) {
    // glm's slerp takes the shorter arc and falls back to a linear blend for close rotations.
    return glm::normalize(glm::slerp(a, b, glm::clamp(t, 0.0f, 1.0f)));
}

glm::quat nlerp(glm::quat a, glm::quat b, float t) {
    t = glm::clamp(t, 0.0f, 1.0f);
    if (glm::dot(a, b) < 0.0f) b = -b;
    glm::quat q(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                a.z + (b.z - a.z) * t);
    return glm::normalize(q);
}

float angleBetween(glm::quat a, glm::quat b) {
    // The turn is twice the angle between the unit 4-vectors (sign chosen for the shorter arc);
    // atan2 of the chord lengths keeps precision where acos(dot) loses it.
    glm::vec4 u = glm::normalize(glm::vec4(a.x, a.y, a.z, a.w));
    glm::vec4 v = glm::normalize(glm::vec4(b.x, b.y, b.z, b.w));
    if (glm::dot(u, v) < 0.0f) v = -v;
    float halfTurn = 2.0f * std::atan2(glm::length(u - v), glm::length(u + v));
    return glm::degrees(2.0f * halfTurn);
}

float angleBetween(glm::vec3 a, glm::vec3 b) {
    // atan2(0, 0) is 0, so a zero direction needs no special case.
    return glm::degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)));
}

glm::mat4 trs(glm::vec3 position, glm::quat rotation, glm::vec3 scale) {
    glm::mat4 m = glm::mat4_cast(glm::normalize(rotation));
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = glm::vec4(position, 1.0f);
    return m;
}

glm::mat4 viewMatrixLH(glm::vec3 position, glm::quat rotation) {
    // The inverse of the camera's rigid transform: rows right / up / forward, then the offset.
    glm::mat4 view = glm::mat4_cast(glm::conjugate(glm::normalize(rotation)));
    view[3] = glm::vec4(-(glm::mat3(view) * position), 1.0f);
    return view;
}

glm::mat4 perspectiveLH(float fovYDeg, float aspect, float nearPlane, float farPlane) {
    return glm::perspectiveLH_NO(glm::radians(fovYDeg), aspect, nearPlane, farPlane);
}

}  // namespace rm
