#pragma once
// The monster: a close-range enemy that patrols its path, closes in on a bite point of the
// player's current form within 20 units, drives its animation through the booleans "swim",
// "attack" and "death", and fires only when something calls ShootPlayer (its attack animation
// does, at the moment of the strike). Its kill counts like an eagle's. It walks: it turns to its
// target about the vertical only, so it stays on the ground its path runs on.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace rm {

class Animator;
class Image;
class MapMarker;
class PathMover;

class enemymonster : public Component {
public:
    Ref<GameObject> gpc{"gpc"};  ///< the level controller's object, found by its tag at start
    Ref<MapMarker> mp{"mp"};  ///< its minimap blip, found on its own object
    Ref<GameObject> PlayerShark{"PlayerShark"};  ///< the car form
    Ref<GameObject> PlayerRobot{"PlayerRobot"};  ///< the robot form
    Ref<GameObject> SharkBiteRef{"SharkBiteRef"};  ///< aim point on the car
    Ref<GameObject> RobotBiteRef{"RobotBiteRef"};  ///< aim point on the robot
    bool isShark = false;  ///< targets the car's aim point
    bool isRobot = false;  ///< targets the robot's aim point (wins when both are set)
    float shootTime = 1;  ///< countdown to the attack; reset only by ShootPlayer
    float speed = 0;  ///< launch speed of its shots; 0 once dead
    Ref<Image> roboHealthbar{"roboHealthbar"};  ///< its health as a fill amount, 1 full
    Ref<PathMover> hm{"hm"};  ///< its patrol, found on its own object
    Ref<Animator> anim{"anim"};  ///< found on its own object; driven by "swim", "attack", "death"
    bool isDead = false;  ///< set once, by the frame step after the bar empties
    float dist = 0;  ///< distance to the target at the last measurement
    Template Robobullet;  ///< its projectile, with a rigid body
    Ref<GameObject> RobobulletSpawn{"RobobulletSpawn"};  ///< the muzzle; the shot flies along its facing
    Ref<GameObject> target{"target"};  ///< the aim point last measured
    float mspeed = 2;  ///< approach speed, units per second

    /// Finds its own parts, faces its target and finds the level controller.
    void start() override;
    /// Log, measure, death check, act by range, follow the player's form, in that order.
    void update() override;
    /// The hit rule: every "PlayerBullet" contact takes 0.1 of the health bar.
    void onCollisionEnter(const Collision& collision) override;

    /// Plays "shoot" and launches one projectile along the muzzle at `speed`; no game code calls
    /// it, the attack animation's strike event does.
    void ShootPlayer();

private:
    /// Turns to face `point` as seen at its own height.
    void faceAcross(glm::vec3 point);
    Sequence Wait();
};

}  // namespace rm
