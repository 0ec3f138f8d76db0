#include "game/enemies/enemy_robot_script.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/kit/path_mover.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "game/enemies/eagle_places.h"
#include "game/enemies/map_marker.h"
#include "game/level/combat_rumble.h"
#include "game/level/game_play_controller.h"
#include "game/level/progress_keys.h"
#include "game/player/robot_transformation.h"

namespace rm {

// Static, so it outlasts the single enemy; enemymonster adds its kills to the same counter.
int EnemyRobotScript::enemyDead = 0;

namespace {
constexpr float kChaseRange = 300;
constexpr float kCloseRange = 5;
constexpr float kMuzzlePush = 1000;  // units/s² for one physics step
constexpr float kPlaceSightHeight = 1.5f;
}  // namespace

void EnemyRobotScript::start() {
    GameObject& self = gameObject();
    mp = self.getComponent<MapMarker>();
    hm = self.getComponent<PathMover>();
    anim = self.getComponent<Animator>();
    eagle_sound = self.getComponent<AudioSource>();

    PlayerCar = RobotTransformation::instance->Car;
    if (isShark) transform().lookAt(PlayerCar->transform().position());
    if (isRobot) transform().lookAt(PlayerRobot->transform().position());

    gpc = world().findWithTag("GameController");
}

void EnemyRobotScript::update() {
    measure();
    checkDeath();
    if (!isDead && dist <= kChaseRange) {
        chase(engine().time().deltaTime);
    } else if (!isDead) {
        hm->resume();
        place_.reset();
    }
    followForm();
}

void EnemyRobotScript::measure() {
    const glm::vec3 here = transform().position();
    if (isShark) {
        dist = glm::distance(PlayerCar->transform().position(), here);
        target = PlayerCar;
    }
    if (isRobot) {
        dist = glm::distance(PlayerRobot->transform().position(), here);
        target = PlayerRobot;
    }
}

void EnemyRobotScript::checkDeath() {
    if (roboHealthbar->fillAmount() > 0 || isDead) return;
    isDead = true;
    rumbleEnemyKilled(engine());
    place_.reset();
    hm->stop();
    transform().child(0).gameObject().setActive(true);
    speed = 0;
    mp->setActive(false);
    enemyDead += 1;
    if (gameObject().compareTag(keys::RoboticEnemyShark)) addKey(engine(), keys::RoboticEnemyShark, 1);
    startSequence(Wait(), "Wait");
}

void EnemyRobotScript::chase(float dt) {
    hm->pause();
    if (dist <= kCloseRange) anim->play("attack");
    approach(dt);
    // With both target flags off at creation nothing has been measured yet: there is nothing
    // to face, and the frame must still reach the form-follow step that sets the flags.
    if (GameObject* chased = target.tryGet()) transform().lookAt(chased->transform().position());
    shootTime -= dt;
    if (shootTime <= 0) ShootPlayer();
}

void EnemyRobotScript::approach(float dt) {
    GameObject* chased = target.tryGet();
    if (!chased) return;
    const glm::vec3 here = transform().position();
    const glm::vec3 player = chased->transform().position();
    Camera* camera = Camera::main(world());
    if (!camera) {
        // No view to keep clear: straight at the target, stopping at attack range.
        if (dist > kCloseRange) transform().setPosition(here + transform().forward() * (speed * dt));
        return;
    }
    const glm::vec3 eye = camera->transform().position();
    // Near places for a few attackers at once; the others wait on an outer ring, in view and out
    // of reach, and come in as places free up.
    std::vector<float> near, far;
    for (EnemyRobotScript* other : world().findObjectsOfType<EnemyRobotScript>())
        if (other != this && other->place_) (other->waiting_ ? far : near).push_back(*other->place_);
    const bool roomNear = static_cast<int>(near.size()) < attackers;
    const float radius = waiting_ ? waitRadius : placeRadius;
    auto open = [&](glm::vec3 point) { return placeOpen(player, point); };
    // A held place is looked at again for walls only once the eagle is close enough for it to
    // matter; on the long way in the player moves and the place with it.
    const bool arriving = glm::distance(here, player) < 2 * waitRadius;
    if (place_ && (!eagle_places::inView(*place_, player, eye) ||
                   (arriving && !open(eagle_places::point(*place_, player, radius))) || (waiting_ && roomNear)))
        place_.reset();
    if (!place_) {
        waiting_ = !roomNear;
        place_ = roomNear ? eagle_places::pick(here, player, eye, placeRadius, near, open) : std::nullopt;
        if (!place_) {
            waiting_ = true;
            place_ = eagle_places::pick(here, player, eye, waitRadius, far, open);
        }
    }
    if (!place_) {
        // Every place is held: wait at attack range like the others.
        if (dist > kCloseRange) transform().setPosition(here + transform().forward() * (speed * dt));
        return;
    }
    const glm::vec3 goal = eagle_places::point(*place_, player, waiting_ ? waitRadius : placeRadius);
    const float step = std::min(speed * dt, glm::distance(here, goal));
    transform().setPosition(here + eagle_places::steerClearOf(here, goal, eye, lensClearance) * step);
}

bool EnemyRobotScript::placeOpen(glm::vec3 player, glm::vec3 point) {
    if (placeBlockers == LayerMask::none()) return true;
    // At the height it flies at, so a kerb or a low wall does not count, a building does.
    const glm::vec3 from = player + glm::vec3(0, kPlaceSightHeight, 0);
    const glm::vec3 to = point + glm::vec3(0, kPlaceSightHeight, 0) - from;
    return !PhysicsWorld::of(engine()).raycast(from, to, glm::length(to), placeBlockers);
}

void EnemyRobotScript::followForm() {
    if (PlayerRobot->activeInHierarchy()) {
        isShark = false;
        isRobot = true;
    }
    if (PlayerCar->activeInHierarchy()) {
        isShark = true;
        isRobot = false;
    }
}

void EnemyRobotScript::ShootPlayer() {
    // Limits the call to once in six seconds although shots can come every second; soundeagle sets
    // the flag again.
    if (sound_check) {
        sound_check = false;
        startSequence(soundeagle(), "soundeagle");
    }
    Transform& muzzle = RobobulletSpawn->transform();
    GameObject& shot = world().instantiate(Robobullet, muzzle.position(), muzzle.rotation());
    // For a physics step of 0.02 s this acceleration adds 1000 * 0.02 = 20 units per second.
    shot.requireComponent<RigidBody>().addForce(muzzle.forward() * kMuzzlePush, ForceMode::Acceleration);
    // The push was already given along the muzzle's forward, so this turns the shot without
    // redirecting it.
    shot.transform().lookAt(target->transform().position());
    shootTime = 1;
}

void EnemyRobotScript::onCollisionEnter(const Collision& collision) {
    if (collision.gameObject.compareTag("PlayerBullet"))
        roboHealthbar->setFillAmount(roboHealthbar->fillAmount() - 0.1f);
}

Sequence EnemyRobotScript::soundeagle() {
    eagle_sound->play();
    co_await wait(6);
    sound_check = true;
}

Sequence EnemyRobotScript::Wait() {
    anim->setEnabled(false);
    RigidBody& body = gameObject().requireComponent<RigidBody>();
    // It falls onto the ground and the scenery below it, lying low and without rolling away.
    if (fallenLayer >= 0) gameObject().setLayer(fallenLayer);
    if (auto* sphere = gameObject().getComponent<SphereCollider>(); sphere && fallenRadius > 0)
        sphere->setRadius(fallenRadius);
    body.setFreezeRotation(true);
    body.setContactResponse(true);
    body.setKinematic(false);
    body.setUseGravity(true);
    co_await wait(2);
    gpc->requireComponent<GamePlayController>().CheckWin();
    gameObject().setActive(false);
}

}  // namespace rm
