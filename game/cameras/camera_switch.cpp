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

void CameraSwitch::readAnchors() {
    if (!target) throw MissingReference("target");
    Transform* parent = anchorsParent(target);
    if (!parent) throw MissingReference("target's parent");
    if (parent->childCount() < 3) throw MissingReference("target's view anchors");
    for (int i = 0; i < 3; ++i) cameraSwitchView.at(i) = &parent->child(i).gameObject();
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
    readAnchors();  // a target without view anchors fails the step, which the engine logs
    if (Switch == 0)
        follow.SetTarget(&target.get());
    else if (Switch == 4)
        follow.SetTarget(&StartingPoint.get());
    else
        follow.SetTarget(&cameraSwitchView.at(static_cast<size_t>(Switch - 1)).get());
}

void CameraSwitch::SwitchCamera() {
    auto step = [this] {
        Switch += 1;
        if (static_cast<int>(cameraSwitchView.size()) < Switch) Switch = 0;
    };
    step();
    // An anchor that is what the camera follows already (the robot's focus is its anchor 0)
    // would show nothing new: the press goes on to the next view.
    if (Switch > 0 && cameraSwitchView.at(static_cast<size_t>(Switch - 1)).tryGet() == target.tryGet()) step();
}

void CameraSwitch::OnCameraSwitch(int n) { Switch = n; }

}  // namespace rm
