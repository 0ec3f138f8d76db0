/*
 * Picks the camera to use and converts between world space, clip space and window pixels. Pixel
 * work starts from pixelRect, whose rounded size gives the aspect ratio that projectionMatrix
 * needs. The picking ray and the world-to-screen mapping run the same matrices in opposite
 * directions, so they match each other. Nothing is cached; a moved camera or resized screen counts
 * from the next call.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/math/space.h"

namespace rm {

Camera* Camera::main(World& world) {
    Camera* first = nullptr;
    for (Camera* c : world.findObjectsOfType<Camera>()) {
        if (!c->enabled()) continue;
        if (c->gameObject().compareTag("MainCamera")) return c;
        // Only a fallback: a tagged camera may still come later in the list.
        if (!first) first = c;
    }
    return first;
}

glm::mat4 Camera::viewMatrix() const {
    return viewMatrixLH(transform().position(), transform().rotation());
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    // Guard against editor values that would make the matrix singular.
    float nearPlane = std::max(nearClip, 1e-4f);
    float farPlane = std::max(farClip, nearPlane * 1.001f);
    float fov = std::clamp(fieldOfView, 1e-3f, 179.0f);
    return perspectiveLH(fov, aspect > 0 ? aspect : 1.0f, nearPlane, farPlane);
}

glm::ivec4 Camera::pixelRect(const Screen& screen) const {
    glm::vec4 v = glm::clamp(viewport, glm::vec4(0.0f), glm::vec4(1.0f));
    int x = static_cast<int>(std::lround(v.x * screen.width));
    int y = static_cast<int>(std::lround(v.y * screen.height));
    // The size is cut to what the offset leaves: x 0.75 with width 0.5 on a 1000-pixel screen
    // gives 250 pixels starting at 750.
    int w = static_cast<int>(std::lround(std::min(v.z, 1.0f - v.x) * screen.width));
    int h = static_cast<int>(std::lround(std::min(v.w, 1.0f - v.y) * screen.height));
    return {x, y, std::max(w, 1), std::max(h, 1)};
}

float Camera::aspect(const Screen& screen) const {
    glm::ivec4 r = pixelRect(screen);
    return static_cast<float>(r.z) / static_cast<float>(r.w);
}

Ray Camera::screenPointToRay(glm::vec2 pixel, const Screen& screen) const {
    glm::ivec4 r = pixelRect(screen);
    // Screen points count y downwards, the rect upwards: on a full 600-pixel-high view, y 150 is
    // 450 from the bottom, so ndc y is 0.5.
    float fromBottom = static_cast<float>(screen.height) - pixel.y;
    glm::vec2 ndc((pixel.x - r.x) / r.z * 2.0f - 1.0f, (fromBottom - r.y) / r.w * 2.0f - 1.0f);
    glm::mat4 inv = glm::inverse(projectionMatrix(aspect(screen)) * viewMatrix());
    glm::vec4 nearPoint = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inv * glm::vec4(ndc, 1.0f, 1.0f);
    glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w;
    glm::vec3 b = glm::vec3(farPoint) / farPoint.w;
    return Ray{a, glm::normalize(b - a)};
}

glm::vec3 Camera::worldToScreenPoint(glm::vec3 world, const Screen& screen) const {
    glm::ivec4 r = pixelRect(screen);
    glm::vec4 clip = projectionMatrix(aspect(screen)) * viewMatrix() * glm::vec4(world, 1.0f);
    // Keeps the division finite for points level with the eye; other values keep their sign.
    float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    glm::vec2 ndc = glm::vec2(clip) / w;
    float x = r.x + (ndc.x + 1.0f) * 0.5f * r.z;
    float fromBottom = r.y + (ndc.y + 1.0f) * 0.5f * r.w;
    float depth = glm::dot(world - transform().position(), transform().forward());
    return {x, static_cast<float>(screen.height) - fromBottom, depth};
}

}  // namespace rm
