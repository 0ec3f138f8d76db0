/*
 * Turns its object towards a camera, either once at start or on each update, as lookOnlyOnAwake
 * selects.
 */
#include "game/cameras/look_at_camera.h"

#include "engine/render/camera.h"

namespace rm {

void LookAtCamera::start() {
    if (!lookAtCamera) lookAtCamera = Camera::main(world());
    if (lookOnlyOnAwake) LookCam();
}

void LookAtCamera::update() {
    if (!lookOnlyOnAwake) LookCam();
}

void LookAtCamera::LookCam() { transform().lookAt(lookAtCamera->transform().position()); }

}  // namespace rm
