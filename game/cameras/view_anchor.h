#pragma once
// A camera view point that rides with a body it is not a child of: every frame step it takes the
// body's pose with a fixed offset and turn. The cars are dynamic bodies at the top of their own
// mount, so the follow camera's view anchors (the followed object's siblings) ride this way.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rm {

class ViewAnchor : public Component {
public:
    Ref<GameObject> body{"body"};  ///< what the anchor rides with; it holds still while empty
    glm::vec3 offset{0};           ///< in the body's frame, units
    float yaw = 0;                 ///< turn about the vertical on the body's heading, degrees

    /// Runs after physics, so the late-step cameras see the anchor where the body ended up.
    void update() override;
};

}  // namespace rm
