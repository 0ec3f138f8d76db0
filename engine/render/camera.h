#pragma once
// A view into the world. Cameras draw in ascending depth, each into its viewport; the HUD goes
// over all of them. Screen points are window pixels with the origin at the top-left corner, as
// touches are.
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/math/ray.h"

namespace rm {

struct Screen;

/// What a camera paints before its objects.
enum class CameraClear {
    Sky,         ///< the skyTop/skyHorizon gradient by view direction
    SolidColor,  ///< clearColor
    DepthOnly,   ///< keep the colours of cameras drawn before, clear depth only
};

/// A perspective camera looking along its object's +Z with the object's +Y as up.
class Camera : public Component {
public:
    float fieldOfView = 60.0f;  ///< vertical, degrees
    float nearClip = 0.3f;      ///< nearest drawn distance along forward
    float farClip = 1000.0f;    ///< farthest drawn distance along forward
    /// x, y, width, height as fractions of the screen, y measured from the bottom edge.
    glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};
    CameraClear clear = CameraClear::Sky;             ///< what is painted before the objects
    glm::vec4 clearColor{0.19f, 0.30f, 0.47f, 1.0f};  ///< for CameraClear::SolidColor
    glm::vec3 skyTop{0.25f, 0.47f, 0.85f};            ///< sky colour straight up
    glm::vec3 skyHorizon{0.72f, 0.84f, 0.95f};        ///< sky colour at and below the horizon
    int depth = 0;                      ///< lower draws first
    uint32_t cullingMask = 0xFFFFFFFFu;  ///< bit n set: objects on layer n are drawn

    /// The enabled camera on an active object tagged "MainCamera", else the first enabled
    /// camera, else nullptr.
    static Camera* main(World& world);

    /// World-to-view matrix (left-handed, ignores the object's scale).
    glm::mat4 viewMatrix() const;
    /// View-to-clip matrix for the given aspect ratio (GL's -1..1 depth).
    glm::mat4 projectionMatrix(float aspect) const;
    /// The viewport in pixels: x, y from the bottom-left corner, width, height (at least 1).
    glm::ivec4 pixelRect(const Screen& screen) const;
    /// Width over height of the pixel rect.
    float aspect(const Screen& screen) const;

    /// The ray from the near plane through a screen point (pixels, origin top-left).
    Ray screenPointToRay(glm::vec2 pixel, const Screen& screen) const;
    /// Screen pixels (origin top-left) of a world point in x and y, and in z its distance in
    /// front of the camera along its forward axis; z < 0 means behind, where x and y mirror.
    glm::vec3 worldToScreenPoint(glm::vec3 world, const Screen& screen) const;
};

}  // namespace rm
