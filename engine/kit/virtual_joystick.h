#pragma once
// An on-screen stick: the object's Image is the base ring and a child Image is the knob. A finger
// that lands inside its rect (and is not taken by a button above it) drives it until it lifts,
// wherever it goes; keys (or else a game controller's left stick) drive it when no finger does. x() and y() are in -1..1 with
// y up positive; inside the dead zone both read 0.
//
// Each axis can drive an object in update(), by game time: turn it about the world's vertical,
// move it along its forward, or hand the value on as a speed.
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/ref.h"
#include "engine/ui/ui_touch_target.h"

namespace rm {

class World;

/// Which keys feed a joystick on desktop.
enum class KeyScheme { Wasd, Arrows, Both };
/// What a joystick axis does to its target.
enum class MotionKind { None, TurnAboutVertical, MoveForward, SetSpeed };

/// An on-screen stick with two axes that can drive objects.
class VirtualJoystick : public UiTouchTarget {
public:
    float radius = 100;            ///< reference units from the centre to full deflection
    float deadZone = 0.1f;         ///< deflections shorter than this read 0
    bool useKeys = true;           ///< read keys when no finger drives the stick
    KeyScheme keyScheme = KeyScheme::Both;  ///< W/S A/D, the arrow keys, or both

    MotionKind xMotion = MotionKind::None;  ///< what x() does to the x target
    MotionKind yMotion = MotionKind::None;  ///< what y() does to the y target
    float turnRate = 90;           ///< degrees per second at full deflection (positive x: right)
    float moveSpeed = 5;           ///< units per second at full deflection; SetSpeed scale
    float* speedSink = nullptr;    ///< SetSpeed writes value x moveSpeed here each update
    std::function<void(float)> onSpeed;  ///< SetSpeed calls this with value x moveSpeed

    /// Horizontal deflection, -1 (left) .. 1 (right).
    float x() const { return value_.x; }
    /// Vertical deflection, -1 (down) .. 1 (up).
    float y() const { return value_.y; }
    /// True while a finger drives the stick.
    bool held() const { return held_; }

    /// The object the x axis drives (nullptr: none).
    void setXTarget(GameObject* target) { xTarget_ = target; }
    /// The object the y axis drives (nullptr: none).
    void setYTarget(GameObject* target) { yTarget_ = target; }
    /// The knob moved with the deflection (a child with a RectTransform).
    void setKnob(GameObject* knob) { knob_ = knob; }

    void touchFrame(Engine& engine, const Touch* touch, const Rect& rect, float scale) override;
    void touchReset() override;
    void onDisable() override;
    void update() override;

private:
    void drive(GameObject* target, MotionKind kind, float value, float dt);
    void placeKnob();
    glm::vec2 value_{0};
    bool held_ = false;
    Ref<GameObject> xTarget_{"xTarget"};
    Ref<GameObject> yTarget_{"yTarget"};
    Ref<GameObject> knob_{"knob"};
};

/// Builds a stick under `parent`: an object `name` with a ring Image and this component, and a
/// child "Knob" with a circle Image, placed with `anchor`, `position` (reference units) and a
/// diameter of 2 x radius.
VirtualJoystick& makeVirtualJoystick(World& world, GameObject& parent, const std::string& name,
                                     glm::vec2 anchor, glm::vec2 position, float radius = 100);

}  // namespace rm
