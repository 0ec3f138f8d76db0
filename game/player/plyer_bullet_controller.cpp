/*
 * Both fire handlers share one shooting routine and differ only in the muzzle they pass.
 */
#include "game/player/plyer_bullet_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/rigid_body.h"
#include "game/frontend/vehicle_selection.h"
#include "game/level/progress_keys.h"

namespace rm {

void PlyerBulletController::start() {
    GameObject* camera = world().findWithTag("MainCamera");
    if (!camera) throw MissingReference("MainCamera");
    mainCamAudio = camera->getComponent<AudioSource>();
    // The car is chosen once, at start; an index with no muzzle makes at() throw.
    carbulletpos = carspos.at(carInUse(engine(), VehicleSelection::vehicle_no));
}

void PlyerBulletController::OnCarFireDown() { shoot(carbulletpos.get()); }

void PlyerBulletController::OnRoboFireDown() { shoot(RoboBulletPos.get()); }

void PlyerBulletController::shoot(GameObject& muzzle) {
    mainCamAudio->playOneShot(GSound);
    const Transform& m = muzzle.transform();
    GameObject& copy = world().instantiate(PBullet1, m.position(), m.rotation());
    // Acceleration mode ignores mass: 1000 over one 0.02 second step adds 20 units per second.
    copy.requireComponent<RigidBody>().addForce(m.forward() * kPush, ForceMode::Acceleration);
}

}  // namespace rm
