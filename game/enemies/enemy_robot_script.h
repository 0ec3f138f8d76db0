#pragma once
// An enemy eagle: patrols its path, chases the player's current form within 300 units, hovers and
// attacks within 5, fires once a second while chasing, loses a tenth of its health to every player
// projectile, and at zero health counts as a kill, falls, and two seconds later asks the level
// controller for the win check. Owns the kill counter shared by every enemy kind.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace rm {

class Animator;
class AudioSource;
class Image;
class MapMarker;
class PathMover;

class EnemyRobotScript : public Component {
public:
    Ref<GameObject> gpc{"gpc"};
    Ref<MapMarker> mp{"mp"};
    /// Enemies of all kinds destroyed in the running level.
    static int enemyDead;
    Ref<GameObject> PlayerCar{"PlayerCar"};
    Ref<GameObject> PlayerRobot{"PlayerRobot"};
    bool isShark = false;
    bool isRobot = false;
    float shootTime = 1;
    float speed = 0;
    Ref<Image> roboHealthbar{"roboHealthbar"};
    Ref<PathMover> hm{"hm"};
    Ref<Animator> anim{"anim"};
    bool isDead = false;
    float dist = 0;
    Template Robobullet;
    Ref<GameObject> RobobulletSpawn{"RobobulletSpawn"};
    Ref<GameObject> target{"target"};
    Ref<AudioSource> eagle_sound{"eagle_sound"};
    bool sound_check = true;

    /// Finds its own parts, takes the player's car from the transformation and faces its target;
    /// the transformation must have run its own start first.
    void start() override;
    /// Measure, death check, act by range, follow the player's form, in that order.
    void update() override;
    /// The hit rule: every "PlayerBullet" contact takes 0.1 of the health bar.
    void onCollisionEnter(const Collision& collision) override;

    /// Fires one projectile from the muzzle at the target; called by the frame step.
    void ShootPlayer();

private:
    Sequence Wait();
    Sequence soundeagle();
};

}  // namespace rm
