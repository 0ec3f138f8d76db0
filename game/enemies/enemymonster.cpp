/*
 * Hunts the bite point of the player's current form: update measures the distance, handles death
 * once, then either closes in or lets the patrol run. The form flags are refreshed last, so a
 * change of form counts from the next frame. Bullet contacts only lower the health bar; update
 * notices the empty bar and starts Wait, which asks for the win check two seconds later and then
 * switches the object off.
 */
#include "game/enemies/enemymonster.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/kit/path_mover.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/image.h"
#include "game/enemies/enemy_robot_script.h"
#include "game/enemies/map_marker.h"
#include "game/level/combat_rumble.h"
#include "game/level/game_play_controller.h"
#include "game/level/progress_keys.h"

namespace rm {

namespace {
constexpr float kChaseRange = 20;
constexpr float kStopRange = 0.3f;
}  // namespace

void enemymonster::start() {
    GameObject& self = gameObject();
    mp = self.getComponent<MapMarker>();
    hm = self.getComponent<PathMover>();
    anim = self.getComponent<Animator>();
    if (isShark) faceAcross(SharkBiteRef->transform().position());
    // With both flags set this turn replaces the one before, in line with update, where the
    // robot's point also wins.
    if (isRobot) faceAcross(RobotBiteRef->transform().position());
    gpc = world().findWithTag("GameController");
}

void enemymonster::update() {
    const float dt = engine().time().deltaTime;
    logInfo("Robo dead === ", getKey(engine(), keys::RoboDead));

    const glm::vec3 here = transform().position();
    if (isShark) {
        dist = glm::distance(SharkBiteRef->transform().position(), here);
        target = SharkBiteRef;
    }
    if (isRobot) {
        dist = glm::distance(RobotBiteRef->transform().position(), here);
        target = RobotBiteRef;
    }

    // The bar stays empty during the two-second wait, so without isDead the kill would be counted
    // again every frame.
    if (roboHealthbar->fillAmount() <= 0 && !isDead) {
        isDead = true;
        rumbleEnemyKilled(engine());
        hm->stop();
        anim->setBool("death", true);
        transform().child(0).gameObject().setActive(true);
        // ShootPlayer launches at this speed, so a shot fired after death gets zero velocity.
        speed = 0;
        mp->setActive(false);
        EnemyRobotScript::enemyDead += 1;
        if (gameObject().compareTag(keys::SimpleEnemyShark))
            addKey(engine(), keys::SimpleEnemyShark, 1);
        startSequence(Wait(), "Wait");
    }

    if (!isDead && dist <= kChaseRange) {
        // The step follows the facing left by the previous turn: at mspeed 2 and a 0.02 s frame it
        // is 0.04 units. Within 0.3 units it stands still but keeps turning and counting down.
        if (dist > kStopRange)
            transform().setPosition(transform().position() + transform().forward() * (mspeed * dt));
        logInfo("Closed To player ");
        hm->pause();
        faceAcross(target->transform().position());
        shootTime -= dt;
        if (shootTime <= 0) anim->setBool("attack", true);
    } else if (!isDead) {
        hm->resume();
        anim->setEnabled(true);
        anim->setBool("swim", true);
    }

    // If both forms are active the second test wins; if neither is, the flags keep their values.
    if (PlayerRobot->activeInHierarchy()) {
        isShark = false;
        isRobot = true;
    }
    if (PlayerShark->activeInHierarchy()) {
        isShark = true;
        isRobot = false;
    }
}

void enemymonster::faceAcross(glm::vec3 point) {
    // Taking its own height for the point keeps the turn level, so the forward step neither climbs
    // nor sinks.
    point.y = transform().position().y;
    transform().lookAt(point);
}

void enemymonster::ShootPlayer() {
    anim->play("shoot");
    Transform& muzzle = RobobulletSpawn->transform();
    GameObject& shot = world().instantiate(Robobullet, muzzle.position(), muzzle.rotation());
    shot.requireComponent<RigidBody>().setVelocity(shot.transform().forward() * speed);
    shootTime = 1;
    logInfo("IN SHOOT PALYER");
}

void enemymonster::onCollisionEnter(const Collision& collision) {
    if (collision.gameObject.compareTag("PlayerBullet"))
        roboHealthbar->setFillAmount(roboHealthbar->fillAmount() - 0.1f);
}

Sequence enemymonster::Wait() {
    co_await wait(2);
    gpc->requireComponent<GamePlayController>().CheckWin();
    gameObject().setActive(false);
}

}  // namespace rm
