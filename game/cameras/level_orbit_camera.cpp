/*
 * Runs an orbit camera in two stages: held keys and button methods change only the desired
 * heading, tilt and zoom, and update eases the current values towards them. The eased values then
 * go to the pivot, the tilt joint and the camera, each skipped when its reference is empty. The
 * root's optional glide after a tracked object comes last.
 */
#include "game/cameras/level_orbit_camera.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/math/interpolation.h"
#include "engine/math/space.h"

namespace rm {

void LevelOrbitCamera::start() { myTransform = &gameObject(); }

void LevelOrbitCamera::update() {
    const Input& in = engine().input();
    const float dt = engine().time().deltaTime;

    if (in.key(RotateLeftKeyCode)) DesiredCameraTargetRotationY += ViewCameraRotationYSpeed * dt;
    if (in.key(RotateRightKeyCode)) DesiredCameraTargetRotationY -= ViewCameraRotationYSpeed * dt;
    if (in.key(RotateUpKeyCode))
        DesiredCameraRotationX = std::max(DesiredCameraRotationX - ViewCameraRotationXSpeed * dt, ViewCameraRotationXMIN);
    if (in.key(RotateDownKeyCode))
        DesiredCameraRotationX = std::min(DesiredCameraRotationX + ViewCameraRotationXSpeed * dt, ViewCameraRotationXMAX);
    if (in.key(ZoomInKeyCode))
        DesiredCameraZoomDistance = std::max(DesiredCameraZoomDistance - ViewCameraZoomSpeed * dt, ViewCameraZoomMIN);
    if (in.key(ZoomOutKeyCode))
        DesiredCameraZoomDistance = std::min(DesiredCameraZoomDistance + ViewCameraZoomSpeed * dt, ViewCameraZoomMAX);

    // A plain-number blend: a heading far past 360 is approached the long way, turn by turn.
    ViewCameraTargetRotationY = lerp(ViewCameraTargetRotationY, DesiredCameraTargetRotationY, dt);
    ViewCameraRotationX = lerp(ViewCameraRotationX, DesiredCameraRotationX, dt);
    // Zoom closes its gap at half the rate of the angles: from 3 towards 8 with dt 0.02 it gains 5
    // * 0.01 = 0.05.
    ViewCameraZoomDistance = lerp(ViewCameraZoomDistance, DesiredCameraZoomDistance, dt * 0.5f);

    if (GameObject* pivot = ViewCameraTargetTransform.tryGet())
        pivot->transform().setRotation(yawRotation(ViewCameraTargetRotationY));
    if (GameObject* joint = ViewCameraHeightTransform.tryGet())
        joint->transform().setLocalRotation(angleAxis(ViewCameraRotationX, kWorldRight));
    if (GameObject* camera = ViewCameraTransform.tryGet()) {
        camera->transform().setLocalPosition({0, 0, ViewCameraZoomDistance});
        // Aimed after the move, since the direction to the pivot depends on the new position.
        camera->transform().lookAt(ViewCameraTargetTransform->transform().position());
    }
    if (LockToTargetTransform && TargetTransform) {
        // Covers a share of the remaining gap each frame, 4% at speed 2 and dt 0.02, so the glide
        // slows as it nears.
        transform().setPosition(lerp(transform().position(), TargetTransform->transform().position(), TrackingSpeed * dt));
    }
}

void LevelOrbitCamera::RotateCameraCounterClockwise() {
    // A press counts as a tenth of a second of the held key: 60 * 0.1 = 6 degrees.
    DesiredCameraTargetRotationY += ViewCameraRotationYSpeed * 0.1f;
}

void LevelOrbitCamera::RotateCameraClockwise() { DesiredCameraTargetRotationY -= ViewCameraRotationYSpeed * 0.1f; }

void LevelOrbitCamera::RotateCameraUp() {
    DesiredCameraRotationX = std::max(DesiredCameraRotationX - ViewCameraRotationXSpeed * 0.1f, ViewCameraRotationXMIN);
}

void LevelOrbitCamera::RotateCameraDown() {
    DesiredCameraRotationX = std::min(DesiredCameraRotationX + ViewCameraRotationXSpeed * 0.1f, ViewCameraRotationXMAX);
}

void LevelOrbitCamera::ZoomCameraIn() {
    // Steps by a tenth of the largest zoom, not of the key speed: 28 * 0.1 = 2.8, so 16 goes to
    // 13.2, 10.4, then stops at 8.
    DesiredCameraZoomDistance = std::max(DesiredCameraZoomDistance - ViewCameraZoomMAX * 0.1f, ViewCameraZoomMIN);
}

void LevelOrbitCamera::ZoomCameraOut() {
    DesiredCameraZoomDistance = std::min(DesiredCameraZoomDistance + ViewCameraZoomMAX * 0.1f, ViewCameraZoomMAX);
}

void LevelOrbitCamera::ResetViewCameraToDefaults() {
    // The heading is not wrapped, so a reset from 405 to 45 unwinds a full turn.
    DesiredCameraTargetRotationY = DefaultCameraTargetRotationY;
    DesiredCameraRotationX = DefaultCameraRotationX;
    DesiredCameraZoomDistance = DefaultCameraZoomDistance;
}

}  // namespace rm
