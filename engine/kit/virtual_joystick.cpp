/*
 * Reduces a finger, the keys or a pad stick to one deflection, value_, which the knob and both
 * axis motions share. touchFrame picks the source and moves the knob to match; update later
 * applies the stored deflection to the targets, scaled by game time. Reset and disable zero it, so
 * the motions come to rest.
 */
#include "engine/kit/virtual_joystick.h"

#include "engine/core/dispatch.h"
#include "engine/core/engine.h"
#include "engine/math/space.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace rm {

namespace {
// Opposite directions cancel to 0, also across the two key sets: with Both, A and the right arrow
// together give 0.
float keyAxis(const Input& in, KeyScheme scheme, Key wasdNeg, Key wasdPos, Key arrowNeg, Key arrowPos) {
    bool wasd = scheme != KeyScheme::Arrows;
    bool arrows = scheme != KeyScheme::Wasd;
    bool neg = (wasd && in.key(wasdNeg)) || (arrows && in.key(arrowNeg));
    bool pos = (wasd && in.key(wasdPos)) || (arrows && in.key(arrowPos));
    return static_cast<float>(pos) - static_cast<float>(neg);
}
}  // namespace

void VirtualJoystick::touchFrame(Engine& engine, const Touch* touch, const Rect& rect, float scale) {
    // The lift frame already counts as not held, so the value passes to the keys, or to 0, in that
    // same frame.
    held_ = touch && touch->phase != TouchPhase::Ended;
    if (held_) {
        float reach = radius * scale;
        // With radius 100 and scale 2 the reach is 200 pixels, so a finger 100 pixels right of the
        // centre gives 0.5.
        glm::vec2 offset = reach > 0 ? (touch->position - rect.center()) / reach : glm::vec2(0);
        glm::vec2 v{offset.x, -offset.y};  // screen y runs down, the stick's up is positive
        float length = glm::length(v);
        // Beyond the reach the direction is kept and the length becomes 1. Keys skip this step, so
        // W and D together give (1, 1), longer than a finger can produce.
        if (length > 1) v /= length;
        value_ = length < deadZone ? glm::vec2(0) : v;
    } else if (useKeys) {
        const Input& in = engine.input();
        value_ = {keyAxis(in, keyScheme, Key::A, Key::D, Key::Left, Key::Right),
                  keyAxis(in, keyScheme, Key::S, Key::W, Key::Down, Key::Up)};
        // A game controller's left stick drives it like the keys (its y runs down).
        if (value_ == glm::vec2(0)) value_ = {in.padAxis(PadAxis::LeftX), -in.padAxis(PadAxis::LeftY)};
    } else {
        value_ = {0, 0};
    }
    placeKnob();
}

void VirtualJoystick::touchReset() {
    value_ = {0, 0};
    held_ = false;
    placeKnob();
}

void VirtualJoystick::onDisable() { touchReset(); }

void VirtualJoystick::placeKnob() {
    // Flips y back to screen direction. Using the clamped value keeps the knob within the radius
    // when the finger strays further, and inside the dead zone it rests in the middle.
    if (GameObject* knob = knob_.tryGet())
        if (RectTransform* rt = knob->getComponent<RectTransform>())
            rt->anchoredPosition = glm::vec2(value_.x, -value_.y) * radius;
}

void VirtualJoystick::update() {
    float dt = engine().time().deltaTime;
    drive(xTarget_.tryGet(), xMotion, value_.x, dt);
    drive(yTarget_.tryGet(), yMotion, value_.y, dt);
}

void VirtualJoystick::drive(GameObject* target, MotionKind kind, float value, float dt) {
    switch (kind) {
        case MotionKind::None:
            break;
        case MotionKind::TurnAboutVertical:
            if (target && value != 0) target->transform().rotateAxis(kWorldUp, value * turnRate * dt, Space::World);
            break;
        case MotionKind::MoveForward:
            if (target && value != 0)
                target->transform().setPosition(target->transform().position() +
                                                target->transform().forward() * (value * moveSpeed * dt));
            break;
        // Unlike the turning and moving cases this needs no target and also runs at 0, so the
        // receiver learns that the stick was released.
        case MotionKind::SetSpeed: {
            float speed = value * moveSpeed;
            if (speedSink) *speedSink = speed;
            if (onSpeed) dispatch(className(), "onSpeed", [&] { onSpeed(speed); });
            break;
        }
    }
}

VirtualJoystick& makeVirtualJoystick(World& world, GameObject& parent, const std::string& name,
                                     glm::vec2 anchor, glm::vec2 position, float radius) {
    GameObject& base = world.createObject(name, &parent);
    // A width of twice the radius puts the ring's outer edge at full deflection.
    base.addComponent<RectTransform>().setRect(anchor, {0.5f, 0.5f}, position, glm::vec2(2 * radius));
    Image& ring = base.addComponent<Image>();
    ring.shape = UiShape::Ring;
    ring.ringThickness = 0.12f;
    ring.color = {1, 1, 1, 0.35f};
    VirtualJoystick& stick = base.addComponent<VirtualJoystick>();
    stick.radius = radius;

    GameObject& knob = world.createObject("Knob", &base);
    // Anchored to the middle of the base, so placeKnob's offsets count from the centre. The knob
    // is half as wide as the ring, and its centre reaches the ring's edge at full deflection.
    knob.addComponent<RectTransform>().setRect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, glm::vec2(radius));
    Image& disc = knob.addComponent<Image>();
    disc.shape = UiShape::Circle;
    disc.color = {1, 1, 1, 0.6f};
    // placeKnob does nothing until the knob is linked here.
    stick.setKnob(&knob);
    return stick;
}

}  // namespace rm
