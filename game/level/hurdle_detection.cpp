/*
 * Turns collisions and contact with water into lost health, crash sounds and a failed level. Both
 * contact callbacks go through hardContact, which takes damage by way of Hit while the latch
 * `once` is open, and water also starts the delayed drowning. Health is static, so damage to one
 * body shows on the bar of each.
 */
#include "game/level/hurdle_detection.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/image.h"
#include "game/cameras/vehicle_camera.h"
#include "game/level/combat_rumble.h"
#include "game/level/game_play_controller.h"
#include "game/level/progress_keys.h"

namespace rm {

int HurdleDetection::health = 100;

namespace {
bool harmless(const std::string& tag) {
    return tag == "Street" || tag == "Grass" || tag == "digger" || tag == "Traffic";
}

GamePlayController& controllerOf(World& world) {
    GameObject* gc = world.findWithTag("GameController");
    if (!gc) throw MissingReference("GameController");
    return gc->requireComponent<GamePlayController>();
}
}  // namespace

void HurdleDetection::start() {
    mc = world().findWithTag("MainCamera");
    gc = world().findWithTag("GameController");
}

void HurdleDetection::update() {
    // Both values are cast because integer division would give 0 for positive health below the
    // maximum; 50 of 100 fills 0.5.
    healthBar->setFillAmount(static_cast<float>(health) / static_cast<float>(maxHealth));
}

void HurdleDetection::onCollisionEnter(const Collision& collision) {
    GameObject& other = collision.gameObject;
    if (other.compareTag("Lights")) {
        if (!collision.rigidbody) throw MissingReference("Lights rigid body");
        collision.rigidbody->setKinematic(false);
    }
    // A contact with the body's own object passes 0 points, which silences the crash sound but
    // leaves damage and latch as usual.
    if (!harmless(other.tag())) hardContact(&other == &gameObject() ? 0 : collision.contacts.size());
    if (collision.collider.gameObject().compareTag("ScubaDiver") && gameObject().name() == "PlayerShark")
        other.setActive(false);
    if (other.compareTag("Water")) drown();
}

void HurdleDetection::onTriggerEnter(Collider& other) {
    // The water is a volume the body enters, not a surface it strikes, and entering it is both a
    // hard contact (at one point) and the start of the drowning.
    if (!other.gameObject().compareTag("Water")) return;
    hardContact(1);
    drown();
}

void HurdleDetection::hardContact(size_t contactPoints) {
    // Indices 0, 3, 6 and so on play the sound, so one to three points give one crash and four
    // give two.
    for (size_t i = 0; i < contactPoints; ++i)
        if (i % 3 == 0) gameObject().requireComponent<AudioSource>().playOneShot(crashS);
    // The latch closes after Hit because Hit itself opens it; in the other order it would stay
    // open and the next contact would cost health again.
    if (!once) {
        Hit(kHitDamage);
        once = true;
    }
    startSequence(WWait(), "WWait");
}

void HurdleDetection::drown() {
    // The drowning has to start even where the main camera has no chase camera to stop.
    if (GameObject* camera = mc.tryGet())
        if (auto* chase = camera->getComponent<VehicleCamera>()) chase->setEnabled(false);
    startSequence(Wait2(), "Wait2");
}

void HurdleDetection::Hit(int damage) {
    health -= damage;
    rumbleHitTaken(engine());
    once = false;
    // Health is not clamped, so it can pass below 0, hence the test is not for 0 alone.
    if (health <= 0) {
        controllerOf(world()).Failed(kCriticalMessage);
        addKey(engine(), keys::GetKilled, 1);
    }
}

Sequence HurdleDetection::WWait() {
    co_await wait(1.0);
    once = false;
}

Sequence HurdleDetection::Wait2() {
    co_await wait(0.1);
    GamePlayController& level = gc->requireComponent<GamePlayController>();
    level.CallFail();
    level.Failed(kDrownMessage);
}

void HurdleDetection::OnRefreshBtn() { transform().setPosition(transform().position() + glm::vec3(0, 3, 0)); }

}  // namespace rm
