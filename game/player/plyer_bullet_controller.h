#pragma once
// Light fire of both forms: each press copies the projectile at the muzzle of the car in use or of
// the robot and launches it with one push along the muzzle's forward axis.
#include <vector>

#include "engine/audio/sound_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace rm {

class AudioSource;

class PlyerBulletController : public Component {
public:
    Ref<AudioSource> mainCamAudio{"mainCamAudio"};  ///< found on the main camera when first run
    SoundClipPtr GSound;                             ///< shot sound
    std::vector<Ref<GameObject>> carspos;            ///< car muzzles, by car index
    Ref<GameObject> carbulletpos{"carbulletpos"};    ///< muzzle of the car in use
    Ref<GameObject> RoboBulletPos{"RoboBulletPos"};  ///< the robot's muzzle
    Template PBullet1;                               ///< projectile: rigid body, tag "PlayerBullet"

    /// Launch push, in units per second squared for one physics step.
    static constexpr float kPush = 1000;

    void start() override;

    /// One shot from the car in use.
    void OnCarFireDown();
    /// One shot from the robot.
    void OnRoboFireDown();
    /// Release handler of a fire button; shooting does not depend on it.
    void OnFireUp() {}
    /// Release handler of the robot's light-fire button.
    void OnRoboFireUp() {}
    /// Release handler of the car's light-fire button.
    void OncarFireUp() {}

private:
    void shoot(GameObject& muzzle);
};

}  // namespace rm
