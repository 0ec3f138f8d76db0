#pragma once
// A shark: patrols its path and goes for a bite point on the player's current form (the car in
// use or the robot) by swimming into it; it fires nothing. Within 100 units it approaches, within
// 2.5 it holds for good; a tenth of its health goes with every player projectile, and at zero it
// counts as a kill and two seconds later asks the level controller for the win check.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rm {

class Animator;
class Image;
class MapMarker;
class PathMover;

class SimpleSharkEnemyScript : public Component {
public:
    Ref<GameObject> gpc{"gpc"};  ///< the level controller's object, found by its tag at start
    Ref<MapMarker> mp{"mp"};  ///< its minimap blip, found on its own object
    Ref<GameObject> PlayerShark{"PlayerShark"};  ///< the car form
    Ref<GameObject> PlayerRobot{"PlayerRobot"};  ///< the robot form
    Ref<GameObject> CarBiteRef{"CarBiteRef"};  ///< bite point of the car in use, chosen at start
    Ref<GameObject> RobotBiteRef{"RobotBiteRef"};  ///< bite point on the robot
    std::vector<Ref<GameObject>> carbite;  ///< one bite point per car index 0..4
    bool isShark = false;  ///< targets the car's bite point (wins when both are set)
    bool isRobot = false;  ///< targets the robot's bite point; set at start
    float shootTime = 1;  ///< approach time left in which the path still runs; never reset
    Ref<Image> roboHealthbar{"roboHealthbar"};  ///< its health as a fill amount, 1 full
    Ref<PathMover> hm{"hm"};  ///< its patrol, found on its own object
    Ref<Animator> anim{"anim"};  ///< set in the scene, not looked up
    bool isDead = false;  ///< set once, by the frame step after the bar empties
    float dist = 0;  ///< distance to the target at the last measurement
    Ref<GameObject> target{"target"};  ///< the bite point last measured
    float mspeed = 7;  ///< approach speed, units per second

    /// Targets the robot, finds its own parts and picks the bite point of the car in use.
    void start() override;
    /// Log, measure, death check, then the approach when within 100 units.
    void update() override;
    /// The hit rule: logs every contact; "PlayerBullet" contacts take 0.1 of the health bar.
    void onCollisionEnter(const Collision& collision) override;
    /// Logs the name of whatever enters its trigger volume.
    void onTriggerEnter(Collider& other) override;

private:
    Sequence Wait();
};

}  // namespace rm
