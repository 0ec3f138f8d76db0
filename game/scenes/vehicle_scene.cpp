#include "game/scenes/vehicle_scene.h"

#include "engine/core/engine.h"
#include "engine/render/hud_icons.h"
#include "game/art/showroom_set.h"
#include "game/cameras/level_orbit_camera.h"
#include "game/frontend/vehicle_selection.h"
#include "game/scenes/ui_builder.h"

namespace rm {

void buildVehicleScene(Engine& engine) {
    World& world = engine.world();
    buildShowroomSet(world, {0, 2.4f, -9.0f}, {11, 0, 0});

    // The showroom camera hangs on an orbit rig around the pad, framed from the front at first.
    GameObject& orbitRig = world.createObject("LevelOrbitCamera");
    auto& orbit = orbitRig.addComponent<LevelOrbitCamera>();
    GameObject& pivot = world.createObject("ViewCameraTargetTransform", &orbitRig);
    pivot.transform().setLocalPosition({0, 0.9f, 0});
    GameObject& joint = world.createObject("ViewCameraHeightTransform", &pivot);
    GameObject& lens = *world.find("Main Camera");
    lens.transform().setParent(&joint.transform(), false);
    orbit.ViewCameraTargetTransform = &pivot;
    orbit.ViewCameraHeightTransform = &joint;
    orbit.ViewCameraTransform = &lens;
    orbit.ViewCameraTargetRotationY = orbit.DesiredCameraTargetRotationY = 180;
    orbit.ViewCameraRotationX = orbit.DesiredCameraRotationX = -12;
    orbit.ViewCameraZoomDistance = orbit.DesiredCameraZoomDistance = 9;

    GameObject& controllerObject = world.createObject("VehicleSelection");
    auto& showroom = controllerObject.addComponent<VehicleSelection>();

    // Car 0 is on show as the scene opens; the showroom swaps models when the player browses.
    for (int i = 0; i < 5; ++i) {
        GameObject& car = buildDisplayCar(world, i, "cars" + std::to_string(i), -140);
        car.setActive(i == 0);
        showroom.cars.emplace_back("cars", &car);
    }
    showroom.xps = {0, 1500, 3000, 6000, 10000};

    GameObject& canvas = uiCanvas(world, "VehicleCanvas");
    uiLabel(world, canvas, "Title", {ui::Top, ui::Top, {0, 40}, {900, 100}}, "CHOOSE YOUR CAR", 76, menu::Gold);

    Image& badge = uiImage(world, canvas, "XPBadge", {ui::TopRight, ui::TopRight, {-40, 40}, {420, 100}}, menu::Panel);
    uiLabel(world, badge.gameObject(), "XPCaption", {ui::Left, ui::Left, {30, 0}, {100, 80}}, "XP", 48, menu::Gold,
            TextAlign::Left);
    TextLabel& xp = uiLabel(world, badge.gameObject(), "XPText", {ui::Right, ui::Right, {-30, 0}, {280, 80}}, "", 52,
                            glm::vec4(1), TextAlign::Right);
    Button& watch = uiButton(world, canvas, "UserOptToWatchAd", {ui::TopRight, ui::TopRight, {-40, 160}, {420, 90}},
                             "WATCH VIDEO  +XP", menu::Blue);
    bindClick(watch, showroom, &VehicleSelection::UserOptToWatchAd);

    Button& back = uiButton(world, canvas, "baCK", {ui::TopLeft, ui::TopLeft, {40, 40}, {110, 110}}, "", menu::Grey,
                            kIconArrowLeft);
    bindClick(back, showroom, &VehicleSelection::baCK);

    Button& left = uiButton(world, canvas, "left", {ui::Left, ui::Left, {60, 40}, {150, 150}}, "", menu::Panel,
                            kIconArrowLeft);
    bindClick(left, showroom, &VehicleSelection::OnBackButton);
    Button& right = uiButton(world, canvas, "right", {ui::Right, ui::Right, {-60, 40}, {150, 150}}, "", menu::Panel,
                             kIconArrowRight);
    bindClick(right, showroom, &VehicleSelection::OnNextButton);

    Button& select = uiButton(world, canvas, "selectButton", {ui::Bottom, ui::Bottom, {0, -60}, {520, 130}}, "SELECT",
                              menu::Green);
    bindClick(select, showroom, &VehicleSelection::SelectButton);

    Image& lock = uiImage(world, canvas, "Lockeddialoge", {ui::Bottom, ui::Bottom, {0, -40}, {760, 190}}, menu::Panel);
    uiLabel(world, lock.gameObject(), "LockedCaption", {ui::TopLeft, ui::TopLeft, {40, 20}, {360, 70}}, "LOCKED", 52,
            menu::Red, TextAlign::Left);
    uiLabel(world, lock.gameObject(), "PriceCaption", {ui::BottomLeft, ui::BottomLeft, {40, -24}, {120, 70}}, "XP", 44,
            menu::Gold, TextAlign::Left);
    TextLabel& price = uiLabel(world, lock.gameObject(), "buyText",
                               {ui::BottomLeft, ui::BottomLeft, {120, -24}, {280, 70}}, "", 52, glm::vec4(1),
                               TextAlign::Left);
    Button& buy = uiButton(world, lock.gameObject(), "BuyButtonClicked", {ui::Right, ui::Right, {-30, 0}, {300, 120}},
                           "BUY", menu::Gold);
    bindClick(buy, showroom, &VehicleSelection::BuyButtonClicked);
    lock.gameObject().setActive(false);

    Image& notice = uiImage(world, canvas, "notEnoughCash", {ui::Center, ui::Center, {0, -160}, {1100, 120}},
                            {0.55f, 0.12f, 0.12f, 0.92f});
    uiLabel(world, notice.gameObject(), "notEnoughCashText", {ui::Center, ui::Center, {0, 0}, {1060, 100}},
            "Not enough XP! Watch a video to earn more.", 44);
    notice.gameObject().setActive(false);

    // Orbit buttons along the lower left: turn, tilt, zoom and back to the default view.
    struct OrbitStep {
        const char* name;
        const char* caption;
        void (LevelOrbitCamera::*step)();
    } steps[] = {{"RotateCameraCounterClockwise", "<", &LevelOrbitCamera::RotateCameraCounterClockwise},
                 {"RotateCameraClockwise", ">", &LevelOrbitCamera::RotateCameraClockwise},
                 {"RotateCameraUp", "UP", &LevelOrbitCamera::RotateCameraUp},
                 {"RotateCameraDown", "DN", &LevelOrbitCamera::RotateCameraDown},
                 {"ZoomCameraIn", "+", &LevelOrbitCamera::ZoomCameraIn},
                 {"ZoomCameraOut", "-", &LevelOrbitCamera::ZoomCameraOut},
                 {"ResetViewCameraToDefaults", "R", &LevelOrbitCamera::ResetViewCameraToDefaults}};
    float x = 40;
    for (const OrbitStep& step : steps) {
        bindClick(uiButton(world, canvas, step.name, {ui::BottomLeft, ui::BottomLeft, {x, -40}, {90, 90}}, step.caption,
                           menu::Panel),
                  orbit, step.step);
        x += 100;
    }

    showroom.left = &left.gameObject();
    showroom.right = &right.gameObject();
    showroom.XPText = &xp;
    showroom.Lockeddialoge = &lock.gameObject();
    showroom.selectButton = &select.gameObject();
    showroom.buyText = &price;
    showroom.notEnoughCash = &notice.gameObject();
}

}  // namespace rm
