#pragma once
// The pieces the player rig is assembled from, one builder per file: the shared body parts, the
// robot, the cars, the two transformation objects, the projectiles and the HUD controls.
#include <glm/glm.hpp>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/physics/layers.h"
#include "game/scenes/level_content.h"
#include "game/player/press_button.h"
#include "game/scenes/ui_builder.h"

namespace rm {

class DamageFeedback;
class Image;
class Minimap;
class VirtualJoystick;
struct GamePlayHud;
struct PlayerRig;

namespace rig {

/// The chase level's main camera keeps off the player's own bodies and sees through projectiles:
/// only the level's solid props (walls, buildings, traffic, lights) block its view.
inline const LayerMask kSightBlockers = LayerMask::layer(layers::Default);

/// The mech is built at 1 and shown smaller, sized to the follow camera's robot presets.
inline constexpr float kMechScale = 0.75f;

/// How far right of the robot's middle the follow camera's focus stands, in the robot's own units:
/// far enough that the robot's body stays clear of the middle of the screen.
inline constexpr float kShoulderFocusSide = 1.9f;

/// A child object at a local position and rotation (euler degrees).
GameObject& child(World& world, GameObject& parent, const std::string& name, glm::vec3 position,
                  glm::vec3 euler = glm::vec3(0));
/// Three fixed views a chase camera can glide to, in `body`'s frame, under one holder object named
/// `name` that stands at `holderPosition` turned by `holderYaw` (itself a follow-camera view point).
void viewAnchors(World& world, GameObject& body, const std::string& name, float scale,
                 glm::vec3 holderPosition = glm::vec3(0), float holderYaw = 0);

/// Where the follow camera's side and front views look at a form (the followed object's siblings
/// 1 and 2), in the form's own frame: at the body's middle, turned across and back.
inline constexpr float kSideViewYaw = 90, kFrontViewYaw = 180;
/// What every form of the player carries: tag, layer, damage and a sound source.
void playerBody(GameObject& body, const GamePlayHud& hudParts);

/// "PlayerRobot", the robot form.
GameObject& buildRobot(World& world, const GamePlayHud& hudParts);
/// "cars<index>", a car form driven by `stick`; built inactive.
GameObject& buildCar(World& world, int index, const GamePlayHud& hudParts, VirtualJoystick& stick);
/// "roboTransformation", the follow camera's car-to-robot animation; built inactive.
GameObject& buildRoboTransformation(World& world);
/// "carTransformation", the chase level's animation both ways; built inactive.
GameObject& buildCarTransformation(World& world);

/// The spark a light shot leaves where it lands.
Template sparkTemplate();
/// The flash a cannon shot leaves where it lands.
Template impactTemplate();
/// A light or heavy player shot.
Template shotTemplate(bool heavy, Template spark);

/// A round hold-to-act HUD button with a caption.
PressButton& pressButton(World& world, GameObject& parent, const std::string& name, const UiPlace& place,
                         const std::string& caption, glm::vec4 color);
/// The refresh button lifts whichever of the player's bodies is on show.
void bindToShownBodies(Button& button, const PlayerRig& rig);
/// "horizontalTouch", the turn strip at the bottom of the HUD.
GameObject& turnStrip(World& world, GameObject& parent);
/// The HUD's minimap in its round frame.
Minimap& buildMinimap(World& world, GameObject& canvas);

/// The red edge flashes of damage and the low-health warning, over the whole HUD.
DamageFeedback& buildDamageFeedback(World& world, GameObject& canvas, Image& healthBar);

/// "warning", the text that announces the water at the map's edge, and its watch.
void buildShoreWarning(World& world, GameObject& canvas);

/// Calls `handler` on `target` when the button goes down.
template <class T>
void bindDown(PressButton& button, T& target, void (T::*handler)()) {
    Ref<T> ref("onDown target", &target);
    button.onDown.subscribe([ref, handler] { (ref.get().*handler)(); });
}

/// Calls `handler` on `target` when the button goes up.
template <class T>
void bindUp(PressButton& button, T& target, void (T::*handler)()) {
    Ref<T> ref("onUp target", &target);
    button.onUp.subscribe([ref, handler] { (ref.get().*handler)(); });
}

}  // namespace rig
}  // namespace rm
