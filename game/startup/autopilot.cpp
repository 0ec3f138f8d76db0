/*
 * Plays levels by itself through the same touches a player would make, and prints one line with
 * the outcome. Each frame it lifts the last tap, looks for a result panel, picks an enemy and then
 * steers the robot or the car towards it with a held finger on the stick. Firing and changing form
 * are taps on named buttons. Its timers run on a clock that restarts with each level object, and
 * once a result is written it only lifts a tap still held.
 */
#include "game/startup/autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <ostream>
#include <utility>

#include "engine/core/engine.h"
#include "engine/kit/virtual_joystick.h"
#include "engine/math/space.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_system.h"
#include "game/enemies/enemy_robot_script.h"
#include "game/enemies/enemymonster.h"
#include "game/enemies/simple_shark_enemy_script.h"
#include "game/level/enemy_markers.h"
#include "game/level/game_play_controller.h"
#include "game/player/car_drive.h"
#include "game/player/lock_on.h"
#include "game/player/robot_transformation.h"
#include "game/scenes/level_content.h"

namespace rm {

namespace {

// Finger ids far from the shell's and from scripted taps, so nothing merges with them.
constexpr int kStickFinger = 7 << 20;
// The two bases lie 1048576 apart while the counters on them wrap at 1000, so a tap never shares
// an id with the stick.
constexpr int kTapFingers = 8 << 20;

constexpr float kFireRange = 30;      // farther, a turning eagle is missed more often than hit
constexpr float kFireCone = 6;        // degrees either side of dead ahead
constexpr float kMuzzleHeight = 1.9f; // the robot's gun above its feet, when the scene has none
constexpr float kDriveBeyond = 110;   // farther than this the car is worth its two switches
// Between this and kDriveBeyond the current form is kept, so an enemy hovering around one distance
// does not cause constant switching.
constexpr float kWalkWithin = 40;
const LayerMask kSolid = LayerMask::layer(layers::Default);  // buildings, walls, lamps, parked cars
// Room kept from the water's edge when a way is chosen, in world units.
constexpr float kWaterMargin = 5;
// Seconds between heavy shots; the light gap comes from the skill instead.
constexpr double kHeavyShotGap = 1.1;

// Drops the height: the result's y is the world's z, which holds for every 2D point below.
glm::vec2 flat(glm::vec3 v) { return {v.x, v.z}; }

// Signed angle in degrees from heading `a` to heading `b` (both yaw), in -180..180.
float turnBetween(float a, float b) { return std::fmod(b - a + 540.0f, 360.0f) - 180.0f; }

// The arguments are swapped from the usual order so that 0 degrees points along +z and 90 along
// +x: (1, 0) gives 90.
float headingOf(glm::vec2 v) { return glm::degrees(std::atan2(v.x, v.y)); }

// Keeps a message with line breaks on the single result line.
std::string escapeLines(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

std::string seconds(double s) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", s);
    return buffer;
}

bool shown(GameObject* o) { return o && o->activeInHierarchy(); }

// Where a shot has to go: the middle of the enemy's solid shape, and how far above or below it a
// shot still strikes square (glancing ones bounce off).
std::pair<glm::vec3, float> strikeZone(GameObject& enemy) {
    for (Collider* c : enemy.getComponents<Collider>()) {
        // Triggers are skipped, as they are not the solid shape; the first solid collider decides.
        // A box 3 high gives a band of 1.5 - 0.1 = 1.4, and a capsule 2 high gives 1 - 0.3 = 0.7;
        // neither falls below 0.5.
        if (c->isTrigger()) continue;
        float band = 0.5f;
        if (auto* box = dynamic_cast<BoxCollider*>(c)) band = std::max(0.5f, box->size().y * 0.5f - 0.1f);
        if (auto* capsule = dynamic_cast<CapsuleCollider*>(c)) band = std::max(0.5f, capsule->height() * 0.5f - 0.3f);
        return {enemy.transform().transformPoint(c->center()), band};
    }
    return {enemy.transform().position(), 0.5f};
}

// The reverse of headingOf: 90 degrees gives (1, 0).
glm::vec2 flatDir(float heading) { return {std::sin(glm::radians(heading)), std::cos(glm::radians(heading))}; }

}  // namespace

Autopilot::Autopilot(std::ostream& out, const AutopilotSkill& skill) : out_(out), skill_(skill), sight_(skill) {}

// The tap is lifted before any early return, so a button pressed on the last frame of a level is
// still released after the scene has changed or the result is in.
void Autopilot::beforeFrame(Engine& engine) {
    flushTap(engine);
    if (finished_) return;
    if (engine.scenes().activeName() != "Game_Play") {
        releaseStick(engine);
        return;
    }
    auto* level = engine.world().findObjectOfType<GamePlayController>();
    if (!level || level->lvlNo < 1) return;
    if (levelObject_.tryGet() != &level->gameObject()) {
        // A new level scene: forget the last one's water and clocks.
        levelObject_ = &level->gameObject();
        level_ = level->lvlNo;
        water_.clear();
        stick_ = nullptr;
        fingerDown_ = false;
        muzzle_ = nullptr;
        lockRing_ = nullptr;
        clock_ = 0;
        // These are times on clock_, which has just gone back to 0. Left at their old values they
        // would block shots and switches until the new clock caught up.
        nextLightShot_ = nextHeavyShot_ = nextSwitch_ = retreatUntil_ = stuckFor_ = 0;
        readWater(engine);
        sight_.reset();
    }
    clock_ += engine.time().deltaTime;
    // The result is checked even for the idle skill, which reports the outcome without touching
    // anything.
    if (checkResult(engine, *level) || skill_.kind == AutopilotSkill::Kind::Idle) return;
    drive(engine, *level);
}

// Panels are told apart by their place among the children, so reordering them in the scene changes
// what is reported. Index 5 is the highest used, hence the need for six children. The win panel is
// tested first and takes precedence if several are shown.
bool Autopilot::checkResult(Engine& engine, GamePlayController& level) {
    GameObject* panels = level.allPanels.tryGet();
    if (!panels || panels->transform().childCount() < 6) return false;
    auto panel = [&](int i) { return shown(&panels->transform().child(i).gameObject()); };
    const std::string where = "level " + std::to_string(level_);
    const std::string after = seconds(level.myTime) + " s";
    if (panel(2)) {
        finish(engine, where + " won in " + after);
    } else if (panel(1)) {
        TextLabel* message = level.failText.tryGet();
        finish(engine, where + " failed: " + escapeLines(message ? message->text() : "") + " after " + after);
    } else if (panel(3)) {
        finish(engine, where + " failed: time over after " + after);
    } else if (panel(5)) {
        finish(engine, where + " failed: crashed after " + after);
    }
    return finished_;
}

// Sets finished_, which keeps later frames and a later stop() from writing a second line. The
// finger and the axis override are given up first so that control returns to real input.
void Autopilot::finish(Engine& engine, const std::string& line) {
    releaseStick(engine);
    engine.input().clearOverride("horizontalTouch");
    result_ = line;
    finished_ = true;
    out_ << line << std::endl;
}

void Autopilot::stop(Engine& engine) {
    releaseStick(engine);
    engine.input().clearOverride("horizontalTouch");
    if (finished_) return;
    // level_ stays below 1 until a level has been seen, if the run never reached one.
    std::string where = level_ > 0 ? "level " + std::to_string(level_) : "no level";
    finish(engine, where + " unfinished after " + seconds(clock_) + " s");
}

void Autopilot::readWater(Engine& engine) {
    for (GameObject* w : engine.world().findAllWithTag("Water")) {
        auto* box = w->getComponent<BoxCollider>();
        if (!box) continue;
        // Half the size after scaling: a size of 20 at scale 2 reaches 20 to each side of the
        // centre. The areas are read once per level and kept as rectangles along x and z.
        glm::vec3 half = box->size() * w->transform().lossyScale() * 0.5f;
        glm::vec3 c = w->transform().transformPoint(box->center());
        water_.push_back({{c.x - half.x, c.z - half.z}, {c.x + half.x, c.z + half.z}});
    }
}

bool Autopilot::inWater(glm::vec2 p, float margin) const {
    for (const Area& a : water_)
        if (p.x >= a.min.x - margin && p.x <= a.max.x + margin && p.y >= a.min.y - margin &&
            p.y <= a.max.y + margin)
            return true;
    return false;
}

// Takes the nearest living enemy on dry ground, measured without height, and falls back to the
// nearest one in the water. With nobody left the returned Aim has no enemy, which callers must
// check.
Autopilot::Aim Autopilot::chooseTarget(Engine& engine, glm::vec3 from) const {
    World& world = engine.world();
    Aim best, wet;
    float bestDistance = std::numeric_limits<float>::max(), wetDistance = bestDistance;
    auto consider = [&](GameObject& enemy) {
        auto [point, band] = strikeZone(enemy);
        float d = glm::distance(flat(point), flat(from));
        if (inWater(flat(point), 1)) {
            // Sharks in the water come out to the player; go for them only when nothing else is left.
            if (d < wetDistance) wetDistance = d, wet = {&enemy, point, band};
        } else if (d < bestDistance) {
            bestDistance = d, best = {&enemy, point, band};
        }
    };
    for (auto* e : world.findObjectsOfType<EnemyRobotScript>())
        if (!e->isDead) consider(e->gameObject());
    for (auto* e : world.findObjectsOfType<SimpleSharkEnemyScript>())
        if (!e->isDead) consider(e->gameObject());
    for (auto* e : world.findObjectsOfType<enemymonster>())
        if (!e->isDead) consider(e->gameObject());
    return best.enemy ? best : wet;
}

Autopilot::Aim Autopilot::chooseOnScreen(Engine& engine) const {
    // What the HUD's markers show on screen, as a player sees it; a shark still in the water is
    // left for later, as chooseTarget does.
    const EnemyMarkers* markers = EnemyMarkers::of(engine.world());
    if (!markers) return {};
    const Screen& screen = engine.screen();
    // The middle of a screen laid out 1080 units high: at 1920 by 1080 it is (960, 540). The max
    // avoids dividing by a zero height.
    const glm::vec2 middle(540.0f * screen.width / std::max(screen.height, 1), 540.0f);
    Aim best;
    float bestOff = std::numeric_limits<float>::max();
    for (const EnemyMarkers::Seen& seen : markers->onScreen()) {
        GameObject& enemy = *seen.enemy;
        if (enemy.getComponent<SimpleSharkEnemyScript>() && inWater(flat(enemy.transform().position()), 1)) continue;
        // Nearness to the middle of the view decides here, not distance in the world.
        const float off = glm::distance(seen.point, middle);
        if (off >= bestOff) continue;
        auto [point, band] = strikeZone(enemy);
        bestOff = off;
        best = {&enemy, point, band};
    }
    return best;
}

// Works out the form on show, its stick and the target, then either switches form or passes on to
// walkRobot or driveCar. If any of these is absent, the finger is lifted and turning stops for the
// frame.
void Autopilot::drive(Engine& engine, GamePlayController& level) {
    UiSystem* ui = engine.findService<UiSystem>();
    GameObject* robot = level.PlayerRobot.tryGet();
    GameObject* car = nullptr;
    if (RobotTransformation* forms = RobotTransformation::instance.tryGet())
        for (auto& c : forms->cars)
            if (GameObject* o = c.tryGet(); o && o->activeInHierarchy()) car = o;
    const bool inRobot = robot && robot->activeInHierarchy();
    GameObject* body = inRobot ? robot : car;
    if (!ui || !body) {
        // Mid-transformation: nothing to steer.
        idle(engine);
        return;
    }

    // The stick that drives the form on show: the robot's turns and walks it, the car's is read by
    // the car's own drive.
    GameObject* stick = nullptr;
    if (inRobot) {
        // The scene can hold several joysticks; the one that turns about the vertical and is
        // visible is the robot's.
        for (auto* s : engine.world().findObjectsOfType<VirtualJoystick>())
            if (s->xMotion == MotionKind::TurnAboutVertical && ui->visible(s->gameObject())) stick = &s->gameObject();
    } else if (auto* drive = car->getComponent<CarDrive>()) {
        if (VirtualJoystick* s = drive->stick.tryGet(); s && ui->visible(s->gameObject())) stick = &s->gameObject();
    }
    const glm::vec3 at = body->transform().position();
    Aim aim = chooseTarget(engine, at);
    if (skill_.kind == AutopilotSkill::Kind::Novice) {
        // An enemy on screen replaces the nearest one; with none on screen the nearest stays, so
        // the pilot still has somewhere to go.
        if (Aim shown = chooseOnScreen(engine); shown.enemy) aim = shown;
        aim = sight_.see(clock_, at, aim);
    }
    if (!aim.enemy || !stick) {
        idle(engine);
        return;
    }

    const glm::vec2 to = flat(aim.point) - flat(at);
    const float distance = glm::length(to);
    const float facing = yawOf(body->transform().rotation());
    const float wanted = headingOf(to);
    const float error = turnBetween(facing, wanted);

    // Long trips go by car, fights on foot.
    if (clock_ >= nextSwitch_) {
        // Both spellings are tried, and the 8-second wait starts only after a tap went out, so a
        // hidden button is tried again next frame.
        if (inRobot && distance > kDriveBeyond && tap(engine, {"OncarClick", "OnCarClick"})) {
            nextSwitch_ = clock_ + 8;
            idle(engine);
            return;
        }
        // A car stuck for over 2 seconds is also left, even far from the enemy, since the robot
        // may find a way out on foot.
        if (!inRobot && (distance < kWalkWithin || stuckFor_ > 2) && tap(engine, {"OnRoboClick", "OnRoboClick2"})) {
            nextSwitch_ = clock_ + 8;
            stuckFor_ = 0;
            idle(engine);
            return;
        }
    }
    if (inRobot)
        walkRobot(engine, *body, *stick, aim, distance, facing, wanted, error);
    else
        driveCar(engine, *body, *stick, aim, distance, facing, wanted, error);
}

bool Autopilot::lockedOn(Engine& engine) {
    // The lock-on ring shows over an enemy: a player fires at it, knowing the shot bends to it.
    const LockOn* lock = LockOn::of(engine.world());
    if (!lock || !lock->locked()) return false;
    // The search includes inactive objects so the ring can be found while hidden and kept; whether
    // it shows is asked afresh on each call.
    if (!lockRing_.valid()) lockRing_ = engine.world().findIncludingInactive("LockOnMarker");
    GameObject* ring = lockRing_.tryGet();
    UiSystem* ui = engine.findService<UiSystem>();
    return ring && ui && ui->visible(*ring);
}

void Autopilot::idle(Engine& engine) {
    releaseStick(engine);
    // Held at 0 rather than cleared, so no other turning input gets through while the pilot waits.
    engine.input().overrideAxis("horizontalTouch", 0);
}

bool Autopilot::blocked(Engine& engine, glm::vec3 from, float heading, float reach) const {
    auto* physics = engine.findService<PhysicsWorld>();
    if (!physics) return false;
    const glm::vec3 dir{std::sin(glm::radians(heading)), 0, std::cos(glm::radians(heading))};
    const glm::vec3 side{dir.z, 0, -dir.x};
    // Six rays, at two heights and across a width of 1.4, so that low walls and obstacles beside
    // the centre line count too. Without a physics world nothing blocks.
    for (float h : {0.6f, 1.6f})
        for (float s : {-0.7f, 0.0f, 0.7f})
            if (physics->raycast(from + glm::vec3(0, h, 0) + side * s, dir, reach, kSolid)) return true;
    return false;
}

float Autopilot::clearHeading(Engine& engine, glm::vec3 from, float heading, float reach) const {
    // The wanted heading when its way is free of water and walls, else the nearest turn off it.
    for (float off : {0.0f, 20.0f, -20.0f, 40.0f, -40.0f, 60.0f, -60.0f, 85.0f, -85.0f, 110.0f, -110.0f, 140.0f,
                      -140.0f, 180.0f}) {
        float h = heading + off;
        glm::vec2 dir{std::sin(glm::radians(h)), std::cos(glm::radians(h))};
        bool dry = true;
        // Samples the way every 2 units to 4 beyond the reach: with a reach of 5 it tests 2, 4, 6
        // and 8.
        for (float step = 2; step <= reach + 4 && dry; step += 2) dry = !inWater(flat(from) + dir * step, kWaterMargin);
        if (dry && !blocked(engine, from, h, reach)) return h;
    }
    // NaN means no way is free. It must be tested with isnan, because comparisons with it are
    // false.
    return std::numeric_limits<float>::quiet_NaN();
}

// Aims with the gun's line, then decides between backing off, closing in and standing still, and
// fires when the shot can land. Beyond 9 units it walks up; nearer, it only turns unless a retreat
// is running.
void Autopilot::walkRobot(Engine& engine, GameObject& body, GameObject& stick, const Aim& aim, float distance,
                          float facing, float wanted, float error) {
    if (!muzzle_.valid()) muzzle_ = engine.world().findIncludingInactive("RoboBulletPos");
    const glm::vec3 at = body.transform().position();
    // The gun sits on the right arm: turn so that its line, not the body's, meets the enemy.
    glm::vec3 gun{0.85f, kMuzzleHeight, 1.5f};
    // In the body's own space, so x is the sideways offset of the gun and z how far it reaches
    // forward.
    if (GameObject* m = muzzle_.tryGet()) gun = body.transform().inverseTransformPoint(m->transform().position());
    // Keeps the ratio below 1, as asin needs. With the gun 0.85 to the side and the enemy 10 away,
    // the body turns asin(0.085), about 4.9 degrees, less.
    if (distance > std::fabs(gun.x) + 0.1f) {
        const float offset = glm::degrees(std::asin(gun.x / distance));
        wanted -= offset;
        error = turnBetween(facing, wanted);
    }
    const glm::vec3 muzzle = at + glm::vec3(0, gun.y, 0);
    const float rise = aim.point.y - muzzle.y;
    auto* physics = engine.findService<PhysicsWorld>();
    const glm::vec3 line = aim.point - muzzle;
    const bool clear = !physics || !physics->raycast(muzzle, line, glm::length(line), kSolid);

    // Out of the line of fire (too high above, or behind a wall): back off, and the enemy follows
    // out into the open and down to the muzzle's height.
    if (distance < 14 && (std::fabs(rise) > aim.band || !clear)) retreatUntil_ = std::max(retreatUntil_, clock_ + 1.0);
    // Too close, the shots would start inside it.
    if (distance < gun.z + 1.9f) retreatUntil_ = std::max(retreatUntil_, clock_ + 0.5);
    float walk = 0;
    float heading = wanted;
    if (clock_ < retreatUntil_) {
        // Checks the ground behind before stepping back blindly: 3 units for walls, and a point 4
        // units back for water with its margin.
        if (!blocked(engine, at, facing + 180, 3) && !inWater(flat(at) - flatDir(facing) * 4.0f, kWaterMargin)) {
            walk = -1;
        } else {
            // Backed against something: turn aside and walk out.
            float aside = clearHeading(engine, at, wanted + 90, 4);
            // The other side is tried only when the first has no free way. If both fail, the robot
            // stays put and keeps facing the enemy.
            if (std::isnan(aside)) aside = clearHeading(engine, at, wanted - 90, 4);
            if (!std::isnan(aside)) {
                heading = aside;
                walk = std::fabs(turnBetween(facing, heading)) < 40 ? 1.0f : 0.0f;
            }
        }
    } else if (distance > 9) {
        float way = clearHeading(engine, at, wanted, 5);
        if (!std::isnan(way)) {
            heading = way;
            // A slow walk while turning sharply keeps the robot from straying far off the chosen
            // way.
            walk = std::fabs(turnBetween(facing, heading)) < 40 ? 1.0f : 0.2f;
        }
    }
    const float steer = turnBetween(facing, heading);
    // Full deflection from 35 degrees on, proportional below: 14 degrees off gives 0.4.
    holdStick(engine, &stick, {std::clamp(steer / 35.0f, -1.0f, 1.0f), walk});
    // The touch strip trims the last degrees.
    engine.input().overrideAxis("horizontalTouch", std::clamp(error / 2.0f, -fingerTurn(), fingerTurn()));

    // An enemy in the robot's face takes the shots as they leave the gun, wherever it points.
    const bool pointBlank = distance < gun.z + 1.0f && std::fabs(error) < 60;
    // The first group asks for aim, range, height and a clear line together. Point blank and a
    // shown lock-on each replace all of those tests.
    if ((std::fabs(error) < kFireCone && distance < kFireRange && std::fabs(rise) < aim.band && clear) || pointBlank ||
        lockedOn(engine)) {
        // A light shot goes first when due; a heavy one gets its turn while the light gap runs or
        // when the light button cannot be tapped. A wait starts only after a tap succeeded.
        if (clock_ >= nextLightShot_ && tap(engine, {"OnRoboFireDown"}))
            nextLightShot_ = clock_ + skill_.lightTapGap;
        else if (clock_ >= nextHeavyShot_ && tap(engine, {"RoboFireBtn"}))
            nextHeavyShot_ = clock_ + kHeavyShotGap;
    }
}

void Autopilot::driveCar(Engine& engine, GameObject& body, GameObject& stick, const Aim& aim, float distance,
                         float facing, float wanted, float error) {
    const glm::vec3 at = body.transform().position();
    // Looks 9 units ahead, more than the 5 used on foot, to leave the car room to turn.
    float heading = clearHeading(engine, at, wanted, 9);
    float throttle = 0.8f;
    if (std::isnan(heading)) {
        heading = wanted;
        throttle = -0.5f;  // boxed in: back out
    }
    const float steer = turnBetween(facing, heading);
    // Slows for sharp turns. Taking the minimum leaves a reverse throttle of -0.5 as it is.
    if (std::fabs(steer) > 60) throttle = std::min(throttle, 0.4f);
    holdStick(engine, &stick, {std::clamp(steer / 30.0f, -1.0f, 1.0f), throttle});
    engine.input().overrideAxis("horizontalTouch", 0);
    const glm::vec3 moved = at - lastCarAt_;
    // Adds up the time in which the car moves less than 0.02 units a frame; one larger move starts
    // it from zero. drive() reads the sum to decide on leaving the car.
    stuckFor_ = glm::length(glm::vec2(moved.x, moved.z)) < 0.02f ? stuckFor_ + engine.time().deltaTime : 0;
    lastCarAt_ = at;
    if (((std::fabs(error) < kFireCone && distance < kFireRange) || lockedOn(engine)) && clock_ >= nextLightShot_ &&
        tap(engine, {"OnCarFireDown"}))
        nextLightShot_ = clock_ + skill_.lightTapGap;
}

// Plays one finger over several frames: the first call only lands it, and later calls drag it, so
// deflection begins a frame after the landing. The object passed must carry a VirtualJoystick.
void Autopilot::holdStick(Engine& engine, GameObject* stick, glm::vec2 deflection) {
    UiSystem& ui = UiSystem::of(engine);
    // A finger held on another stick has to be lifted first, or it would go on dragging the old
    // one.
    if (stick_.tryGet() != stick) releaseStick(engine);
    auto* joystick = stick->getComponent<VirtualJoystick>();
    Rect rect = ui.screenRect(*stick);
    float reach = joystick->radius * ui.scaleOf(*stick) * 0.95f;
    // The y is turned round because screen y grows downwards while a positive deflection means
    // forward. At 0.95 of the radius the finger stays just inside the rim.
    glm::vec2 point = rect.center() + glm::vec2(deflection.x, -deflection.y) * reach;
    if (!fingerDown_) {
        // The finger lands on the middle of the stick and drags from there.
        stick_ = stick;
        stickFinger_ = kStickFinger + (stickFinger_ - kStickFinger + 1) % 1000;
        engine.input().queueTouchDown(stickFinger_, rect.center());
        fingerDown_ = true;
        fingerAt_ = rect.center();
        return;
    }
    // A move is queued only when the point has changed.
    if (point != fingerAt_) engine.input().queueTouchMove(stickFinger_, point);
    fingerAt_ = point;
}

void Autopilot::releaseStick(Engine& engine) {
    if (fingerDown_) engine.input().queueTouchUp(stickFinger_, fingerAt_);
    fingerDown_ = false;
    stick_ = nullptr;
}

// Presses the first visible, enabled button with one of the names, in the order given, and tells
// whether it did. One tap at a time: while one is held it returns false, and callers then leave
// their timers alone.
bool Autopilot::tap(Engine& engine, std::initializer_list<const char*> buttons) {
    if (tapHeld_) return false;
    UiSystem& ui = UiSystem::of(engine);
    for (const char* button : buttons)
        for (const auto& object : engine.world().objects()) {
            if (object->name() != button || !ui.visible(*object)) continue;
            auto* b = object->getComponent<Button>();
            // An object without a Button is still tapped, since it may take touches in another
            // way.
            if (b && !b->interactable) continue;
            tapAt_ = ui.screenRect(*object).center();
            tapFinger_ = kTapFingers + (tapFinger_ - kTapFingers + 1) % 1000;
            engine.input().queueTouchDown(tapFinger_, tapAt_);
            tapHeld_ = true;
            return true;
        }
    return false;
}

// Lifts the finger at the start of the next frame, at the point where it landed, so each tap is
// held for a frame and counts as a press and a release.
void Autopilot::flushTap(Engine& engine) {
    if (!tapHeld_) return;
    engine.input().queueTouchUp(tapFinger_, tapAt_);
    tapHeld_ = false;
}

}  // namespace rm
