#pragma once
// A health bar floating over an enemy. The enemy's health lives in an Image's fill amount (kept
// there, clamped on every write); this draws that amount as a 3D bar whose fill
// shrinks from the right and turns from green to red.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rm {

class Image;
class MeshRenderer;

class HealthBarFill : public Component {
public:
    Ref<Image> source{"source"};         ///< the fill amount shown
    Ref<MeshRenderer> fill{"fill"};      ///< a unit box child scaled to the amount
    float width = 2.0f;                  ///< bar length in units at full health
    glm::vec4 fullColor{0.2f, 0.85f, 0.25f, 1};
    glm::vec4 emptyColor{0.95f, 0.15f, 0.1f, 1};

    /// Follows the amount after every frame step has written it.
    void lateUpdate() override;
};

}  // namespace rm
