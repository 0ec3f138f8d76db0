#pragma once
// Heavy fire, the robot's arm weapon: a shot plays the arm clip, launches the heavy projectile
// from the arm muzzle, puts an impact effect where a slightly jittered ray through the screen
// centre first meets the world, and hides its button until the one-second re-arm is over.
#include <random>

#include "engine/audio/sound_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace rm {

class AudioSource;

class BulletController : public Component {
public:
    Ref<AudioSource> mainCamAudio{"mainCamAudio"};      ///< found on the main camera when first run
    Template impactEffect;                               ///< placed where the aim ray hits
    SoundClipPtr GSound;                                 ///< shot sound
    Ref<GameObject> RoboFireBtn{"RoboFireBtn"};          ///< hidden until the re-arm is over
    Template bulletTemplate;                             ///< rigid body, tag "PlayerBullet"
    Ref<GameObject> RobobulletSpawn{"RobobulletSpawn"};  ///< the robot's arm muzzle
    Ref<GameObject> PlayerRobot{"PlayerRobot"};          ///< has the clip "FireWeaponArmLeft"
    float speed = 50;                                    ///< launch speed, units per second
    bool isFire = false;                                 ///< a shot is cooling: refuse the next

    void start() override;

    /// One heavy shot unless one is cooling.
    void RoboFireDown();
    /// Lets the next shot through early; the button stays hidden until the re-arm is over.
    void RoboFireUp() { isFire = false; }

private:
    Sequence Wait();
    std::mt19937 random_{std::random_device{}()};
};

}  // namespace rm
