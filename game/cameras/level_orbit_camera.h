#pragma once
// An orbit viewer: a rig root with a pivot (heading), a tilt joint and a camera (zoom along the
// joint's forward axis). Held keys and on-screen step buttons move the wanted heading, tilt and
// zoom; the current values ease after them every frame. The root can glide after a tracked object.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/input/input.h"

namespace rm {

class LevelOrbitCamera : public Component {
public:
    Ref<GameObject> myTransform{"myTransform"};  ///< its own object, taken at the first run
    Key ZoomInKeyCode = Key::E;                  ///< held: zoom in
    Key ZoomOutKeyCode = Key::Q;                 ///< held: zoom out
    Key RotateUpKeyCode = Key::W;                ///< held: lower the wanted tilt
    Key RotateDownKeyCode = Key::S;              ///< held: raise the wanted tilt
    Key RotateLeftKeyCode = Key::A;              ///< held: raise the wanted heading
    Key RotateRightKeyCode = Key::D;             ///< held: lower the wanted heading
    float ViewCameraTargetRotationY = 15;        ///< current heading of the pivot, degrees
    float ViewCameraRotationX = -45;             ///< current tilt of the tilt joint, degrees
    float ViewCameraZoomDistance = 3;            ///< current camera offset along the joint's forward
    float DesiredCameraTargetRotationY = 15;     ///< wanted heading; never wrapped
    float DesiredCameraRotationX = -45;          ///< wanted tilt, ViewCameraRotationXMIN to ViewCameraRotationXMAX
    float DesiredCameraZoomDistance = 8;         ///< wanted zoom, ViewCameraZoomMIN to ViewCameraZoomMAX
    float ViewCameraRotationYSpeed = 60;         ///< degrees per second of a held key
    float ViewCameraRotationXSpeed = 60;         ///< degrees per second of a held key
    float ViewCameraZoomSpeed = 30;              ///< units per second of a held key
    float ViewCameraZoomMIN = 8;                 ///< smallest wanted zoom
    float ViewCameraZoomMAX = 28;                ///< largest wanted zoom; a tenth of it is a button step
    float ViewCameraRotationXMIN = -75;          ///< smallest wanted tilt (looking down the most)
    float ViewCameraRotationXMAX = 75;           ///< largest wanted tilt; a set keeps it above its floor
    float DefaultCameraTargetRotationY = 45;     ///< heading the reset eases back to
    float DefaultCameraRotationX = -45;          ///< tilt the reset eases back to
    float DefaultCameraZoomDistance = 16;        ///< zoom the reset eases back to
    Ref<GameObject> ViewCameraTargetTransform{"ViewCameraTargetTransform"};  ///< the pivot
    Ref<GameObject> ViewCameraHeightTransform{"ViewCameraHeightTransform"};  ///< the tilt joint
    Ref<GameObject> ViewCameraTransform{"ViewCameraTransform"};              ///< the camera
    bool LockToTargetTransform = false;          ///< glide the root after TargetTransform
    Ref<GameObject> TargetTransform{"TargetTransform"};  ///< the object followed when locked
    float TrackingSpeed = 2;                     ///< rate of that glide, per second

    void start() override;
    void update() override;

    /// Button: one step of heading to the left.
    void RotateCameraCounterClockwise();
    /// Button: one step of heading to the right.
    void RotateCameraClockwise();
    /// Button: one step of tilt up, down to ViewCameraRotationXMIN.
    void RotateCameraUp();
    /// Button: one step of tilt down, up to ViewCameraRotationXMAX.
    void RotateCameraDown();
    /// Button: one zoom step in, to ViewCameraZoomMIN.
    void ZoomCameraIn();
    /// Button: one zoom step out, to ViewCameraZoomMAX.
    void ZoomCameraOut();
    /// Button: eases back to the default heading, tilt and zoom (45, -45, 16 unless set).
    void ResetViewCameraToDefaults();
};

}  // namespace rm
