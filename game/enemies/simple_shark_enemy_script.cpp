/*
 * Chases the player's current form by moving along its own facing and turning to the target
 * afterwards, each frame. Health falls in the collision callback, but death is handled in update,
 * before the range test, so it is noticed at any distance. Wait then delays the win check by two
 * seconds and switches the object off after it.
 */
#include "game/enemies/simple_shark_enemy_script.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/kit/path_mover.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/image.h"
#include "game/enemies/enemy_robot_script.h"
#include "game/enemies/map_marker.h"
#include "game/frontend/vehicle_selection.h"
#include "game/level/combat_rumble.h"
#include "game/level/game_play_controller.h"
#include "game/level/progress_keys.h"

namespace rm {

namespace {
constexpr float kApproachRange = 100;
constexpr float kHoldRange = 2.5f;
constexpr float kPathRange = 20;
}  // namespace

void SimpleSharkEnemyScript::start() {
    isRobot = true;
    GameObject& self = gameObject();
    mp = self.getComponent<MapMarker>();
    hm = self.getComponent<PathMover>();

    // The list needs an entry for the index of the car in use, as at() throws when it is out of
    // range.
    CarBiteRef = carbite.at(static_cast<size_t>(carInUse(engine(), VehicleSelection::vehicle_no)));

    if (isShark) transform().lookAt(CarBiteRef->transform().position());
    // This turn comes last, so the shark starts out facing the robot's point whatever isShark
    // says.
    transform().lookAt(RobotBiteRef->transform().position());

    gpc = world().findWithTag("GameController");
}

void SimpleSharkEnemyScript::update() {
    const float dt = engine().time().deltaTime;
    logInfo("Robo dead === ", getKey(engine(), keys::RoboDead));

    const glm::vec3 here = transform().position();
    // The car is tested first because isRobot stays set when the car form becomes active; the
    // order alone settles the target.
    if (isShark) {
        logInfo("InCar");
        dist = glm::distance(CarBiteRef->transform().position(), here);
        target = CarBiteRef;
    } else if (isRobot) {
        logInfo("InRobot");
        dist = glm::distance(RobotBiteRef->transform().position(), here);
        target = RobotBiteRef;
    }

    // isDead lets this block run once, although the bar remains empty on later frames.
    if (roboHealthbar->fillAmount() <= 0 && !isDead) {
        isDead = true;
        rumbleEnemyKilled(engine());
        hm->stop();
        transform().child(0).gameObject().setActive(true);
        mp->setActive(false);
        EnemyRobotScript::enemyDead += 1;
        if (gameObject().compareTag(keys::sharkenemy))
            addKey(engine(), keys::sharkenemy, 1);
        startSequence(Wait(), "Wait");
    }

    if (dist > kApproachRange || isDead) return;

    if (dist <= kHoldRange) {
        hm->pause();
        hm->stop();
    } else {
        // The facing comes from a full lookAt, height included, so the shark also rises or dives
        // towards its target. At mspeed 7 a 0.02 s frame moves it 0.14 units.
        transform().setPosition(transform().position() + transform().forward() * (mspeed * dt));
    }
    logInfo("Closed To player ");
    hm->pause();
    transform().lookAt(target->transform().position());
    shootTime -= dt;
    // The pause above is undone only during the first second spent in range, and only from 20
    // units outwards. At distance 50 the path runs along with the approach until shootTime reaches
    // 0; at 15 it stays paused.
    if (shootTime > 0 && dist >= kPathRange && !isDead) {
        hm->resume();
        anim->setEnabled(true);
    }
    if (PlayerRobot->activeInHierarchy()) {
        isShark = false;
        isRobot = true;
    }
    if (PlayerShark->activeInHierarchy()) isShark = true;
}

void SimpleSharkEnemyScript::onCollisionEnter(const Collision& collision) {
    logError("enter in trgger");
    if (collision.gameObject.compareTag("PlayerBullet"))
        roboHealthbar->setFillAmount(roboHealthbar->fillAmount() - 0.1f);
}

void SimpleSharkEnemyScript::onTriggerEnter(Collider& other) {
    // A collider without a rigid body has no body to name, so its own object is used.
    RigidBody* body = other.attachedRigidBody();
    GameObject& entering = body ? body->gameObject() : other.gameObject();
    logInfo("NAME Enemy  script=== " + entering.name());
}

Sequence SimpleSharkEnemyScript::Wait() {
    co_await wait(2);
    gpc->requireComponent<GamePlayController>().CheckWin();
    gameObject().setActive(false);
}

}  // namespace rm
