/*
 * Fires the heavy weapon in one call: sound, arm clip, projectile, then the impact effect. The
 * effect comes from a separate camera ray and appears at once, so it does not wait for the
 * projectile or depend on where that lands. A flag refuses further shots until the delayed
 * sequence clears it and shows the button again.
 */
#include "game/player/bullet_controller.h"

#include "engine/anim/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"

namespace rm {

void BulletController::start() {
    GameObject* camera = world().findWithTag("MainCamera");
    if (!camera) throw MissingReference("MainCamera");
    mainCamAudio = camera->getComponent<AudioSource>();
}

void BulletController::RoboFireDown() {
    if (isFire) return;
    isFire = true;
    mainCamAudio->playOneShot(GSound);
    PlayerRobot->requireComponent<ClipPlayer>().play("FireWeaponArmLeft");

    const Transform& muzzle = RobobulletSpawn->transform();
    GameObject& shot = world().instantiate(bulletTemplate, muzzle.position(), muzzle.rotation());
    // Setting the velocity outright gives each shot the same launch speed, whatever the body's
    // mass.
    shot.requireComponent<RigidBody>().setVelocity(shot.transform().forward() * speed);
    RoboFireBtn->setActive(false);

    // A few pixels of jitter about the centre, drawn x first.
    std::uniform_int_distribution<int> jitter(-10, 9);
    const Screen& screen = engine().screen();
    // Two separate statements fix the draw order. On a screen 1920 wide, x falls between 950 and
    // 969, as both jitter bounds are included.
    const int rx = jitter(random_);
    const int ry = jitter(random_);
    glm::vec2 aim(static_cast<float>(screen.width / 2 + rx), static_cast<float>(screen.height / 2 + ry));
    Camera* camera = Camera::main(world());
    if (!camera) throw MissingReference("MainCamera");
    std::vector<RaycastHit> hits = PhysicsWorld::of(engine()).raycastAll(camera->screenPointToRay(aim, screen));
    // The first entry as the physics engine returns it, not the nearest.
    if (!hits.empty()) world().instantiate(impactEffect, hits.front().point + hits.front().normal * 0.2f, glm::quat(1, 0, 0, 0));

    // Started last, so the re-arm second counts from the shot.
    startSequence(Wait(), "Wait");
}

Sequence BulletController::Wait() {
    co_await wait(1.0);
    RoboFireBtn->setActive(true);
    isFire = false;
}

}  // namespace rm
