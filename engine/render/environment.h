#pragma once
// Per-level look: ambient light, distance fog, the fallback sun and the blob-shadow ground.
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace rm {

/// Lighting and atmosphere of a scene. The defaults are a clear day without fog.
struct EnvironmentSettings {
    glm::vec3 ambient{0.38f, 0.40f, 0.46f};  ///< added to every lit surface
    /// Sun used when the scene has no Light component: travel direction, colour, intensity.
    glm::vec3 sunDirection{0.35f, -0.85f, 0.4f};
    glm::vec3 sunColor{1.0f, 0.96f, 0.88f};  ///< fallback sun colour
    float sunIntensity = 1.0f;               ///< fallback sun strength

    bool fog = false;                         ///< distance fog on surfaces (not on the sky)
    glm::vec3 fogColor{0.72f, 0.84f, 0.95f};  ///< usually the sky's horizon colour
    float fogStart = 60.0f;  ///< distance from the camera where fog begins
    float fogEnd = 400.0f;   ///< distance where only fog colour is left

    /// Blob shadows lie on the plane y = shadowGroundHeight below their caster's pivot and fade
    /// out as the pivot rises to shadowFadeHeight above it; casters below the plane have none.
    float shadowGroundHeight = 0.0f;  ///< world y of the shadows' ground plane
    float shadowFadeHeight = 8.0f;    ///< height above it where shadows are gone
    float shadowStrength = 0.45f;  ///< opacity of the disc's centre for a caster on the ground
};

/// Put one in each scene (usually on the level root) to set its EnvironmentSettings; the first
/// active and enabled one wins, none means the defaults.
class Environment : public Component {
public:
    /// Default settings.
    Environment() = default;
    /// The given settings.
    explicit Environment(const EnvironmentSettings& settings) : settings(settings) {}
    /// Read by the renderer each frame; change freely.
    EnvironmentSettings settings;
};

}  // namespace rm
