#pragma once
// A billboard: keeps its object's forward axis on a camera, upright.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rm {

class Camera;

class LookAtCamera : public Component {
public:
    /// The camera to face; the main camera when left empty.
    Ref<Camera> lookAtCamera{"lookAtCamera"};
    /// Face the camera once at the first run instead of every frame.
    bool lookOnlyOnAwake = false;

    void start() override;
    void update() override;
    /// Turns the object's forward axis to the camera, world vertical up.
    void LookCam();
};

}  // namespace rm
