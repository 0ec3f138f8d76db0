/*
 * Builds a small scene with an angled camera, a green floor and a red box, then lays a canvas over
 * it with a joystick, two buttons and a hint. The stick is given the box directly as the target of
 * both its axes, while the buttons go through SandboxControls, which keeps its own reference to
 * the same box. The box is made before the HUD because the stick and the controls are handed it as
 * they are set up.
 */
#include "game/scenes/sandbox_scene.h"

#include "engine/core/engine.h"
#include "engine/kit/virtual_joystick.h"
#include "engine/math/space.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "game/scenes/ui_builder.h"

namespace rm {

namespace {

// The sandbox's own buttons: recolour the box and put it back at the start.
class SandboxControls : public Component {
public:
    Ref<GameObject> box{"box"};
    // Index into the colours below. 0 is the red the builder gives the box, so the first press
    // moves on to 1, the blue, and the third comes back to red.
    int colorIndex = 0;
    void OnButtonRecolor() {
        static const glm::vec4 colors[] = {{0.85f, 0.2f, 0.2f, 1}, {0.2f, 0.6f, 0.9f, 1}, {0.95f, 0.8f, 0.2f, 1}};
        colorIndex = (colorIndex + 1) % 3;
        box->requireComponent<MeshRenderer>().material.baseColor = colors[colorIndex];
    }
    void OnButtonReset() {
        // The same pose the builder gives the box, so the two places must change together. glm's
        // quat takes w first, which makes the rotation below the identity. The colour is left as
        // it is.
        box->transform().setPosition({0, 0.5f, 0});
        box->transform().setRotation(glm::quat(1, 0, 0, 0));
    }
};

}  // namespace

void buildSandboxScene(Engine& engine) {
    World& world = engine.world();
    GameObject& camera = world.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.transform().setPosition({0, 6, -10});
    camera.transform().setRotation(eulerToQuat({28, 0, 0}));
    camera.addComponent<Camera>();

    GameObject& floor = world.createObject("Floor");
    Material floorLook;
    floorLook.baseColor = {0.35f, 0.5f, 0.3f, 1};
    floor.addComponent<MeshRenderer>(makePlane({40, 40}, 8), floorLook);

    GameObject& box = world.createObject("Box");
    box.transform().setPosition({0, 0.5f, 0});
    Material boxLook;
    boxLook.baseColor = {0.85f, 0.2f, 0.2f, 1};
    box.addComponent<MeshRenderer>(makeBox(), boxLook).castsBlobShadow = true;

    GameObject& canvas = uiCanvas(world, "SandboxCanvas");
    auto& controls = canvas.addComponent<SandboxControls>();
    controls.box = &box;
    VirtualJoystick& stick = makeVirtualJoystick(world, canvas, "Joystick", {0, 1}, {260, -260}, 150);
    // One axis turns the box and the other moves it forward, which is why both targets below are
    // the same object.
    stick.xMotion = MotionKind::TurnAboutVertical;
    stick.yMotion = MotionKind::MoveForward;
    stick.setXTarget(&box);
    stick.setYTarget(&box);
    GameObject& safe = uiSafeArea(world, canvas, "SandboxSafeArea");
    bindClick(uiButton(world, safe, "OnButtonRecolor", {ui::BottomRight, ui::BottomRight, {-40, -200}, {320, 120}},
                       "COLOUR", {0.2f, 0.45f, 0.85f, 1}),
              controls, &SandboxControls::OnButtonRecolor);
    bindClick(uiButton(world, safe, "OnButtonReset", {ui::BottomRight, ui::BottomRight, {-40, -60}, {320, 120}},
                       "RESET", {0.8f, 0.22f, 0.2f, 1}),
              controls, &SandboxControls::OnButtonReset);
    uiLabel(world, canvas, "Hint", {ui::Top, ui::Top, {0, 30}, {1400, 80}},
            "Drag the stick or use W A S D to drive the box", 44);
}

}  // namespace rm
