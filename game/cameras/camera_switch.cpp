/*
 * Chooses which object the follow camera on the same object tracks. Each update reads that
 * camera's target, refills three anchors from the target's parent, then sets the target for the
 * current view number. The buttons only change that number, so a press takes effect at the next
 * update.
 */
#include "game/cameras/camera_switch.h"

#include "engine/core/world.h"
#include "game/cameras/smooth_follow.h"
#include "game/level/game_play_ui_controller.h"

namespace rm {

namespace {

GamePlayUIController& hud(World& world) {
    GameObject* object = world.find("GamePlayUIController");
    if (!object) throw MissingReference("GamePlayUIController");
    return object->requireComponent<GamePlayUIController>();
}

/// Where the view anchors of `target` stand: its parent, or nullptr for a target standing alone.
Transform* anchorsParent(const Ref<GameObject>& target) { return target->transform().parent(); }

}  // namespace

void CameraSwitch::awake() {
    Switch = 0;
    // Sized before readAnchors runs, which fills the entries through at() and adds none.
    cameraSwitchView.assign(3, Ref<GameObject>("cameraSwitchView"));
    target = gameObject().requireComponent<SmoothFollow>().target.tryGet();
    readAnchors();
}

bool CameraSwitch::readAnchors() {
    Transform* parent = anchorsParent(target);
    if (!parent) return false;
    for (int i = 0; i < 3; ++i) cameraSwitchView.at(i) = &parent->child(i).gameObject();
    return true;
}

void CameraSwitch::start() {
    if (Transform* parent = anchorsParent(target)) StartingPoint = &parent->child(0).gameObject();
    startSequence(StartView(), "StartView");
    hud(world()).HideControls();
}

Sequence CameraSwitch::StartView() {
    co_await wait(5);
    // A view picked during the wait is dropped here.
    Switch = 0;
    hud(world()).ShowControls();
}

void CameraSwitch::update() {
    auto& follow = gameObject().requireComponent<SmoothFollow>();
    target = follow.target.tryGet();
    if (!readAnchors()) return;  // a target without view anchors: nothing to switch between
    if (Switch == 0)
        follow.SetTarget(&target.get());
    else if (Switch == 4)
        follow.SetTarget(&StartingPoint.get());
    else
        follow.SetTarget(&cameraSwitchView.at(static_cast<size_t>(Switch - 1)).get());
}

void CameraSwitch::SwitchCamera() {
    Switch += 1;
    // Presses run 0, 1, 2, 3, 0: with three anchors, 4 is past the size and wraps. Stepping
    // therefore never lands on view 4, and a press made there gives 5, which wraps too.
    if (static_cast<int>(cameraSwitchView.size()) < Switch) Switch = 0;
}

void CameraSwitch::OnCameraSwitch(int n) { Switch = n; }

}  // namespace rm
