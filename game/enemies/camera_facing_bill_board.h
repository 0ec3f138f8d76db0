#pragma once
// Keeps its object turned the way the main camera looks, so flat things over the enemies (their
// health bars) always face the player's view.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rm {

class Camera;

class CameraFacingBillBoard : public Component {
public:
    Ref<Camera> main_Camera{"main_Camera"};  ///< the camera of the object tagged "MainCamera"

    /// Takes the camera of the object tagged "MainCamera".
    void start() override;
    /// Ends every frame with the camera's rotation.
    void update() override;
};

}  // namespace rm
