/*
 * Sets up the car selection scene: a showroom, an orbit camera rig, five display cars and the HUD.
 * Two controllers share the screen without referring to each other here: VehicleSelection takes
 * the browsing, buying and selecting buttons, and LevelOrbitCamera takes the camera buttons. The
 * showroom set comes first, because the rig takes over the existing main camera. Widgets are then
 * built and bound one by one, and those the selection controller has to change are assigned to it
 * at the end.
 */
#include "game/scenes/vehicle_scene.h"

#include "engine/core/engine.h"
#include "engine/render/hud_icons.h"
#include "engine/ui/hold_repeat.h"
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
    // The rig is a chain of rig, pivot, height joint and camera, each the child of the one before.
    // A change to an outer link therefore carries the camera with it.
    auto& orbit = orbitRig.addComponent<LevelOrbitCamera>();
    GameObject& pivot = world.createObject("ViewCameraTargetTransform", &orbitRig);
    pivot.transform().setLocalPosition({0, 0.9f, 0});
    GameObject& joint = world.createObject("ViewCameraHeightTransform", &pivot);
    // The result is dereferenced at once, so an object with exactly this name must already be in
    // the world. Keep this after the showroom set is built.
    GameObject& lens = *world.find("Main Camera");
    lens.transform().setParent(&joint.transform(), false);
    orbit.ViewCameraTargetTransform = &pivot;
    orbit.ViewCameraHeightTransform = &joint;
    orbit.ViewCameraTransform = &lens;
    // The current, desired and default values start out equal for angle, tilt and distance alike.
    // To change the opening view, change all three of a group, or it will no longer match the
    // default.
    orbit.ViewCameraTargetRotationY = orbit.DesiredCameraTargetRotationY = orbit.DefaultCameraTargetRotationY = 180;
    orbit.ViewCameraRotationX = orbit.DesiredCameraRotationX = orbit.DefaultCameraRotationX = -12;
    orbit.ViewCameraZoomDistance = orbit.DesiredCameraZoomDistance = orbit.DefaultCameraZoomDistance = 9;
    // The camera never dips below the pivot's height, so it stays above the floor at any zoom
    // (the floor is seen from above only).
    orbit.ViewCameraRotationXMAX = 0;

    GameObject& controllerObject = world.createObject("VehicleSelection");
    auto& showroom = controllerObject.addComponent<VehicleSelection>();

    // Car 0 is on show as the scene opens; the showroom swaps models when the player browses.
    for (int i = 0; i < 5; ++i) {
        // The index picks the model and also names the object, from cars0 to cars4. All five are
        // built up front, and only the first stays active.
        GameObject& car = buildDisplayCar(world, i, "cars" + std::to_string(i), -140);
        car.setActive(i == 0);
        showroom.cars.emplace_back("cars", &car);
    }
    // One number for each car, in the order of the loop above: the first car has 0 and the fifth
    // 10000. A sixth car needs both a higher loop bound and another entry here.
    showroom.xps = {0, 1500, 3000, 6000, 10000};

    GameObject& canvas = uiCanvas(world, "VehicleCanvas");
    GameObject& safe = uiSafeArea(world, canvas, "VehicleSafeArea");
    uiLabel(world, safe, "Title", {ui::Top, ui::Top, {0, 40}, {640, 90}}, "CHOOSE YOUR CAR", 64, menu::Gold);

    Image& badge = uiImage(world, safe, "XPBadge", {ui::TopRight, ui::TopRight, {-40, 40}, {340, 100}}, menu::Panel);
    uiLabel(world, badge.gameObject(), "XPCaption", {ui::Left, ui::Left, {22, 0}, {64, 80}}, "XP", 48, menu::Gold,
            TextAlign::Left);
    TextLabel& xp = uiLabel(world, badge.gameObject(), "XPText", {ui::Right, ui::Right, {-20, 0}, {230, 80}}, "", 52,
                            glm::vec4(1), TextAlign::Right);
    // Begins 160 below the top, 20 under the badge, which covers 40 to 140.
    Button& watch = uiButton(world, safe, "UserOptToWatchAd", {ui::TopRight, ui::TopRight, {-40, 160}, {440, 120}},
                             "WATCH VIDEO +XP", menu::Blue, 0, 38);
    bindClick(watch, showroom, &VehicleSelection::UserOptToWatchAd);

    // Leaves through baCK, which is a different method from the OnBackButton used by the left
    // arrow. Both show the same icon, so take care not to swap the handlers.
    Button& back = uiButton(world, safe, "baCK", {ui::TopLeft, ui::TopLeft, {40, 40}, {120, 120}}, "", menu::Grey,
                            kIconArrowLeft);
    bindClick(back, showroom, &VehicleSelection::baCK);

    Button& left = uiButton(world, safe, "left", {ui::Left, ui::Left, {60, 40}, {150, 150}}, "", menu::Panel,
                            kIconArrowLeft);
    // The left arrow steps back through the cars; it does not leave the scene.
    bindClick(left, showroom, &VehicleSelection::OnBackButton);
    Button& right = uiButton(world, safe, "right", {ui::Right, ui::Right, {-60, 40}, {150, 150}}, "", menu::Panel,
                             kIconArrowRight);
    bindClick(right, showroom, &VehicleSelection::OnNextButton);

    Button& select = uiButton(world, safe, "selectButton", {ui::Bottom, ui::Bottom, {0, -60}, {480, 130}}, "SELECT",
                              menu::Green);
    bindClick(select, showroom, &VehicleSelection::SelectButton);

    // Shares the bottom centre with SELECT: this panel covers 40 to 230 above the edge and SELECT
    // 60 to 190. The two would overlap if shown together, so this one starts hidden.
    Image& lock = uiImage(world, safe, "Lockeddialoge", {ui::Bottom, ui::Bottom, {0, -40}, {700, 190}}, menu::Panel);
    uiLabel(world, lock.gameObject(), "LockedCaption", {ui::TopLeft, ui::TopLeft, {36, 16}, {300, 70}}, "LOCKED", 52,
            menu::Red, TextAlign::Left);
    uiLabel(world, lock.gameObject(), "PriceCaption", {ui::BottomLeft, ui::BottomLeft, {36, -20}, {70, 70}}, "XP", 44,
            menu::Gold, TextAlign::Left);
    // Follows the XP caption, which ends at x 106, and ends at 372. The BUY button begins at 416
    // in the 700-wide panel, which leaves room for a longer price but not a wider label.
    TextLabel& price = uiLabel(world, lock.gameObject(), "buyText",
                               {ui::BottomLeft, ui::BottomLeft, {112, -20}, {260, 70}}, "", 52, glm::vec4(1),
                               TextAlign::Left);
    Button& buy = uiButton(world, lock.gameObject(), "BuyButtonClicked", {ui::Right, ui::Right, {-24, 0}, {260, 130}},
                           "BUY", menu::Gold);
    bindClick(buy, showroom, &VehicleSelection::BuyButtonClicked);
    // The captions, price and BUY button are children of the panel, so this hides them too.
    lock.gameObject().setActive(false);

    // Centred on the canvas rather than placed in the safe area, since it is anchored to the
    // middle and not to a screen edge.
    Image& notice = uiImage(world, canvas, "notEnoughCash", {ui::Center, ui::Center, {0, -160}, {1100, 120}},
                            {0.55f, 0.12f, 0.12f, 0.92f});
    uiLabel(world, notice.gameObject(), "notEnoughCashText", {ui::Center, ui::Center, {0, 0}, {1060, 100}},
            "Not enough XP! Watch a video to earn more.", 44);
    notice.gameObject().setActive(false);

    // The orbit camera's buttons in two clusters in the lower corners, clear of the car's price
    // and SELECT: turning and tilting on the left under a caption, zoom and reset on the right.
    struct OrbitStep {
        const char* name;
        const char* caption;
        // A pointer to a method, so that one loop can bind each button and also tell the reset
        // apart from the others.
        void (LevelOrbitCamera::*step)();
        // Serves as the pivot as well, so a position is the distance from a screen corner to the
        // button's matching corner. Rows at -40 and -176 are 136 apart: 120 of button and a gap of
        // 16.
        glm::vec2 anchor;
        glm::vec2 position;
    } steps[] = {
        {"RotateCameraCounterClockwise", "TURN\nLEFT", &LevelOrbitCamera::RotateCameraCounterClockwise, ui::BottomLeft,
         {40, -176}},
        {"RotateCameraClockwise", "TURN\nRIGHT", &LevelOrbitCamera::RotateCameraClockwise, ui::BottomLeft, {196, -176}},
        {"RotateCameraUp", "TILT\nUP", &LevelOrbitCamera::RotateCameraUp, ui::BottomLeft, {40, -40}},
        {"RotateCameraDown", "TILT\nDOWN", &LevelOrbitCamera::RotateCameraDown, ui::BottomLeft, {196, -40}},
        {"ZoomCameraIn", "ZOOM\nIN", &LevelOrbitCamera::ZoomCameraIn, ui::BottomRight, {-196, -176}},
        {"ZoomCameraOut", "ZOOM\nOUT", &LevelOrbitCamera::ZoomCameraOut, ui::BottomRight, {-40, -176}},
        {"ResetViewCameraToDefaults", "RESET\nVIEW", &LevelOrbitCamera::ResetViewCameraToDefaults, ui::BottomRight,
         {-40, -40}},
    };
    // As wide as the two columns below it, 140 + 16 + 140 = 296. The upper buttons reach 296 above
    // the edge and the caption starts at 312, again a gap of 16.
    uiLabel(world, safe, "CameraCaption", {ui::BottomLeft, ui::BottomLeft, {40, -312}, {296, 50}}, "CAMERA", 34,
            glm::vec4(0.85f, 0.88f, 0.95f, 1));
    for (const OrbitStep& step : steps) {
        Button& button = uiButton(world, safe, step.name, {step.anchor, step.anchor, step.position, {140, 120}},
                                  step.caption, menu::Panel, 0, 30);
        // The method pointer is copied into the click handler, so the local table may go away when
        // this function returns.
        bindClick(button, orbit, step.step);
        // Turning, tilting and zooming go on while the button is held; a reset is one step.
        if (step.step != &LevelOrbitCamera::ResetViewCameraToDefaults) button.gameObject().addComponent<HoldRepeat>();
    }

    // Assigned once the widgets exist. The back, video and BUY buttons are not among them: they
    // reach the controller through their click bindings alone.
    showroom.left = &left.gameObject();
    showroom.right = &right.gameObject();
    showroom.XPText = &xp;
    showroom.Lockeddialoge = &lock.gameObject();
    showroom.selectButton = &select.gameObject();
    showroom.buyText = &price;
    showroom.notEnoughCash = &notice.gameObject();
}

}  // namespace rm
