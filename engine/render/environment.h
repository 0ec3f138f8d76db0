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
    glm::vec3 sunColor{1.0f, 0.96f, 0.88f};
    float sunIntensity = 1.0f;

    bool fog = false;
    glm::vec3 fogColor{0.72f, 0.84f, 0.95f};
    float fogStart = 60.0f;  ///< distance from the camera where fog begins
    float fogEnd = 400.0f;   ///< distance where only fog colour is left

    /// Blob shadows lie on the plane y = shadowGroundHeight and fade out as their caster rises
    /// to shadowFadeHeight above it; casters below the plane have none.
    float shadowGroundHeight = 0.0f;
    float shadowFadeHeight = 8.0f;
    float shadowStrength = 0.45f;  ///< opacity of the disc's centre for a caster on the ground
};

/// Put one in each scene (usually on the level root) to set its EnvironmentSettings; the first
/// active and enabled one wins, none means the defaults.
class Environment : public Component {
public:
    Environment() = default;
    explicit Environment(const EnvironmentSettings& settings) : settings(settings) {}
    EnvironmentSettings settings;
};

}  // namespace rm
