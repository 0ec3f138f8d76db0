#pragma once
// The attract mode: plays the running level of "Game_Play" the way a player does, through the
// on-screen stick (a held finger), the "horizontalTouch" axis and taps on the HUD's buttons. It
// reads the scene to decide (where the enemies and the water are, which form is shown, which
// panel is up) but writes nothing except input: it never calls game code and never touches
// health, kills or time.
//
// Each frame it picks the nearest living enemy it can reach, turns the player's form towards it,
// walks up to it (backing off when an eagle hovers too steeply above to be hit), keeps out of the
// water, switches to the car for long trips and back to the robot to fight, and taps the fire
// buttons while the enemy is ahead and in range. When a result panel shows it writes one line
// and is finished.
#include <glm/glm.hpp>
#include <initializer_list>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/startup/autopilot_skill.h"
#include "game/startup/novice_sight.h"

namespace rm {

class Engine;
class GameObject;
class GamePlayController;

class Autopilot {
public:
    /// Writes its result line to `out`; plays with `skill`.
    explicit Autopilot(std::ostream& out, const AutopilotSkill& skill = AutopilotSkill::expert());

    /// Called before every frame: reads the scene and queues this frame's input.
    void beforeFrame(Engine& engine);
    /// True once a result has been written.
    bool finished() const { return finished_; }
    /// The result line, empty until finished.
    const std::string& result() const { return result_; }
    /// Writes an "unfinished" line when the run ends before any result; lifts held fingers.
    void stop(Engine& engine);

private:
    struct Area {
        glm::vec2 min, max;
    };
    /// The enemy to go for, the middle of its body and how far above or below it a shot still strikes.
    using Aim = NoviceSight::Seen;

    bool checkResult(Engine& engine, GamePlayController& level);
    void finish(Engine& engine, const std::string& line);
    void drive(Engine& engine, GamePlayController& level);
    void walkRobot(Engine& engine, GameObject& body, GameObject& stick, const Aim& aim, float distance, float facing,
                   float wanted, float error);
    void driveCar(Engine& engine, GameObject& body, GameObject& stick, const Aim& aim, float distance, float facing,
                  float wanted, float error);
    void idle(Engine& engine);
    /// True while the lock-on ring holds an enemy.
    bool lockedOn(Engine& engine);
    /// How hard a slide along the turn strip may be: a novice's thumb, or the whole strip.
    float fingerTurn() const { return skill_.kind == AutopilotSkill::Kind::Novice ? skill_.fingerTurn : 1.0f; }
    bool blocked(Engine& engine, glm::vec3 from, float heading, float reach) const;
    float clearHeading(Engine& engine, glm::vec3 from, float heading, float reach) const;
    Aim chooseTarget(Engine& engine, glm::vec3 from) const;
    /// A novice goes for an enemy the screen shows, the one nearest its middle, before any other.
    Aim chooseOnScreen(Engine& engine) const;
    void readWater(Engine& engine);
    bool inWater(glm::vec2 p, float margin) const;
    void holdStick(Engine& engine, GameObject* stick, glm::vec2 deflection);
    void releaseStick(Engine& engine);
    bool tap(Engine& engine, std::initializer_list<const char*> buttons);
    void flushTap(Engine& engine);

    std::ostream& out_;
    AutopilotSkill skill_;
    NoviceSight sight_;
    bool finished_ = false;
    std::string result_;
    int level_ = 0;
    Ref<GameObject> levelObject_{"level"};
    std::vector<Area> water_;

    Ref<GameObject> stick_{"stick"};  ///< the stick the finger holds
    glm::vec2 stickCentre_{0};
    glm::vec2 fingerAt_{0};
    bool fingerDown_ = false;
    int stickFinger_ = 0;

    bool tapHeld_ = false;    ///< a tap's finger is down and lifts next frame
    int tapFinger_ = 0;
    glm::vec2 tapAt_{0};
    double nextLightShot_ = 0;
    double nextHeavyShot_ = 0;
    double nextSwitch_ = 0;
    Ref<GameObject> muzzle_{"RoboBulletPos"};  ///< the robot's gun, read for its place
    Ref<GameObject> lockRing_{"LockOnMarker"};  ///< the lock-on's ring, read for whether it shows
    double retreatUntil_ = 0;
    double stuckFor_ = 0;     ///< seconds the car has not moved
    glm::vec3 lastCarAt_{0};
    double clock_ = 0;        ///< game time seen by the autopilot in this level
};

}  // namespace rm
