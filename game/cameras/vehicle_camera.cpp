/*
 * Each frame this either runs the shared chase step or glides the camera to one of the anchors
 * under its target, with Switch choosing between them. The anchor list is sized elsewhere and only
 * refilled here, so its length sets both how many views there are and how many anchors a body must
 * carry. The refill in update comes before any movement, so a new body's anchors are used in the
 * same frame.
 */
#include "game/cameras/vehicle_camera.h"

#include "engine/core/engine.h"
#include "engine/math/interpolation.h"
#include "engine/math/space.h"
#include "engine/physics/rigid_body.h"
#include "game/cameras/chase_view.h"
#include "game/level/progress_keys.h"
#include "game/player/robot_transformation.h"

namespace rm {

void VehicleCamera::awake() { vehicleNo = getKey(engine(), keys::VehicleNo); }

void VehicleCamera::start() {
    vehicleNo = getKey(engine(), keys::VehicleNo);
    lvlNo = getKey(engine(), keys::LevelNo);
    fillViews();
}

void VehicleCamera::fillViews() {
    Transform& views = target->transform().child(1);
    for (int i = 0; i < viewCount(); ++i) cameraSwitchView[i] = &views.child(i).gameObject();
    viewsFrom_ = target.tryGet();
}

bool VehicleCamera::carriesViews(const GameObject& body) const {
    const Transform& t = body.transform();
    // The child count is tested first because child(1) may only be asked for once a second child
    // exists.
    return t.childCount() > 1 && t.child(1).childCount() >= viewCount();
}

void VehicleCamera::update() {
    Input& in = engine().input();
    if (in.keyDown(Key::R)) engine().scenes().reloadActive();
    // With three anchors the key steps 1, 2, 3, and the step to 4 wraps to 0, the chase.
    if (in.keyDown(Key::C) && ++Switch > viewCount()) Switch = 0;

    // A switcher retargets the camera at the new form: its views come along (a transformation
    // object in between carries none and keeps the last ones).
    if (GameObject* body = target.tryGet(); body && body != viewsFrom_.tryGet() && carriesViews(*body)) fillViews();

    const float dt = engine().time().deltaTime;
    if (Switch == 0) {
        ChaseSettings s{smooth, height, Angle, 0.0f};
        chaseStep(transform(), target->transform(), yVelocity, s, dt,
                  [this](glm::vec3 point, glm::vec3 back) { return AdjustLineOfSight(point, back); });
        return;
    }
    // A view set from outside beyond the anchors has nowhere to go: the camera holds still.
    if (Switch < 1 || Switch > viewCount()) return;
    const Transform& anchor = cameraSwitchView[Switch - 1]->transform();
    // Position closes at a constant 5.2 units per second, while rotation covers a share of what
    // remains: at 1.4 and a 0.02 s frame, 0.028 of it. The clamp keeps a long frame from turning
    // past the anchor.
    transform().setPosition(moveTowards(transform().position(), anchor.position(), 5.2f * dt));
    transform().setRotation(nlerp(transform().rotation(), anchor.rotation(), clamp01(dt * rotationSmooth)));
}

void VehicleCamera::CameraSwitch() {
    if (++Switch > viewCount()) Switch = 0;
    rotationSmooth = (vehicleNo == 0 && Switch == 2) ? 3.0f : 1.4f;
}

void VehicleCamera::CameraSwitch(int swi) {
    Switch = swi;
    rotationSmooth = (swi == 2 && vehicleNo == 0) ? 3.0f : 1.4f;
}

void VehicleCamera::SetTarget() {
    vehicleNo = getKey(engine(), keys::VehicleNo);
    target = nullptr;
    if (RobotTransformation::instance) target = RobotTransformation::instance->Car.tryGet();
    // vehicleNo was read again just above, while lvlNo still holds what start read.
    if (lvlNo != 2 && vehicleNo != 0) target->requireComponent<RigidBody>().setKinematic(false);
    fillViews();
}

float VehicleCamera::AdjustLineOfSight(glm::vec3 targetPoint, glm::vec3 direction) {
    return lineOfSight(engine(), targetPoint, direction, distance, lineOfSightMask);
}

}  // namespace rm
