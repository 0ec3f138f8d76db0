#pragma once
// An enemy eagle: patrols its path, chases the player's current form within 300 units, attacks
// within 5, fires once a second while chasing, loses a tenth of its health to every player
// projectile, and at zero health counts as a kill, falls to rest on what is below it, and two
// seconds later asks the level controller for the win check. Owns the kill counter shared by every
// enemy kind. A chasing eagle makes for a place of its own around its target (eagle_places.h)
// rather than for the target itself, so that eagles arriving together spread out in view.
#include <optional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/physics/layers.h"

namespace rm {

class Animator;
class AudioSource;
class Image;
class MapMarker;
class PathMover;

class EnemyRobotScript : public Component {
public:
    Ref<GameObject> gpc{"gpc"};  ///< the level controller's object, found by its tag at start
    Ref<MapMarker> mp{"mp"};  ///< its minimap blip, found on its own object
    /// Enemies of all kinds destroyed in the running level.
    static int enemyDead;
    Ref<GameObject> PlayerCar{"PlayerCar"};  ///< the car in use, taken from the transformation at start
    Ref<GameObject> PlayerRobot{"PlayerRobot"};  ///< the robot form
    bool isShark = false;  ///< targets the car
    bool isRobot = false;  ///< targets the robot (wins when both are set)
    float shootTime = 1;  ///< seconds to the next shot, counted only in range
    float speed = 0;  ///< approach speed in range, units per second; 0 once dead
    Ref<Image> roboHealthbar{"roboHealthbar"};  ///< its health as a fill amount, 1 full
    Ref<PathMover> hm{"hm"};  ///< its patrol, found on its own object
    Ref<Animator> anim{"anim"};  ///< found on its own object; only ever asked for "attack"
    bool isDead = false;  ///< set once, by the frame step after the bar empties
    float dist = 0;  ///< distance to the target at the last measurement
    Template Robobullet;  ///< its projectile, with a rigid body
    Ref<GameObject> RobobulletSpawn{"RobobulletSpawn"};  ///< the muzzle
    Ref<GameObject> target{"target"};  ///< the form last measured
    Ref<AudioSource> eagle_sound{"eagle_sound"};  ///< its call, found on its own object
    bool sound_check = true;  ///< the call may sound with the next shot
    float placeRadius = 4.5f;  ///< units from its target to the place it attacks from
    float waitRadius = 26;     ///< units from its target to where it waits while others attack
    int attackers = 2;         ///< eagles at most that attack from near places at once
    float lensClearance = 4;   ///< units it keeps from the camera while on its way
    LayerMask placeBlockers = LayerMask::none();  ///< what may not stand between its place and its target
    int fallenLayer = -1;      ///< the physics layer its body falls on at death; -1 keeps its own
    float fallenRadius = 0;    ///< its sphere's radius once it falls, so it lies low; 0 keeps it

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
    void measure();
    void checkDeath();
    void chase(float dt);
    void approach(float dt);
    /// True when nothing in `placeBlockers` stands between `player` and the place at `point`.
    bool placeOpen(glm::vec3 player, glm::vec3 point);
    void followForm();
    Sequence Wait();
    Sequence soundeagle();

    std::optional<float> place_;
    bool waiting_ = false;  ///< its place is on the outer ring
};

}  // namespace rm
