/*
 * Sets up a bare level in which enemies can be tested against a player without loading real level
 * content. The scene callback in build creates the controllers, the camera, the robot and its
 * cars, then hands the finished wiring to the caller, who places the enemies. That run also fills
 * the pointers to the level, robot and cars. The two ways to hit something differ: touch calls the
 * collision handlers at once, while shoot launches a physical body that needs frames to arrive.
 */
#include "tests/game/enemies/enemy_arena.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/text_label.h"
#include "game/enemies/enemy_projectile.h"
#include "game/level/game_play_controller.h"
#include "game/level/game_play_ui_controller.h"
#include "game/player/robot_transformation.h"

namespace rm::test {

// Path and tag are taken by value and moved in; the fields not set here keep the defaults of the
// layout type.
LevelLayout::Patrol EnemyArena::patrol(std::vector<glm::vec3> path, float speed, std::string tag) {
    LevelLayout::Patrol p;
    p.path = std::move(path);
    p.speed = speed;
    p.tag = std::move(tag);
    return p;
}

// The scene callback holds its own copy of place and calls it last, so the robot, cars and wiring
// exist before any enemy is created.
void EnemyArena::build(const std::function<void(World&, GameObject&, const EnemyWiring&)>& place) {
    loadScene("EnemyArena", [this, place](Engine& engine) {
        World& w = engine.world();
        GameObject& controller = w.createObject("GameController");
        controller.setTag("GameController");
        // The controller's own frame step and start are not under test: it only answers CheckWin.
        auto& level = controller.addComponent<GamePlayController>();
        level.setEnabled(false);
        level.lvlNo = 1;
        level.mainCamAudio = &controller.addComponent<AudioSource>();
        GameObject& panels = w.createObject("allPanels");
        for (int i = 0; i < 6; ++i) w.createObject("Panel" + std::to_string(i), &panels).setActive(false);
        level.allPanels = &panels;
        level.pointsText = &w.createObject("pointsText").addComponent<TextLabel>();
        level.timeText = &w.createObject("timeText").addComponent<TextLabel>();
        GameObject& hudObject = w.createObject("GamePlayUIController");
        auto& hud = hudObject.addComponent<GamePlayUIController>();
        hud.setEnabled(false);
        hud.SharkControls = &w.createObject("SharkControls");
        hud.gameControls = &w.createObject("gameControls");
        hud.roboControls = &w.createObject("roboControls");
        hud.CarControls = &w.createObject("CarControls");
        level.gpuiScript = &hud;
        level_ = &level;

        GameObject& camera = w.createObject("MainCamera");
        camera.setTag("MainCamera");
        camera.transform().setPosition({0, 8, -20});
        camera.addComponent<Camera>();

        EnemyWiring wiring;
        robot_ = &w.createObject("PlayerRobot");
        robot_->setTag("Player");
        robot_->addComponent<CapsuleCollider>(0.6f, 2.4f, glm::vec3(0, 1.2f, 0));
        robot_->addComponent<RigidBody>().setKinematic(true);
        wiring.robot = robot_;
        wiring.robotBite = &w.createObject("RobotBiteRef", robot_);
        wiring.robotBite->transform().setLocalPosition({0, 1.3f, 0});
        // A second build would otherwise leave pointers to the previous scene's cars at the front
        // of the list.
        cars_.clear();
        for (int i = 0; i < 5; ++i) {
            GameObject& car = w.createObject("Car" + std::to_string(i));
            // Every car starts inactive, which leaves the robot as the form on show.
            car.setActive(false);
            GameObject& bite = w.createObject("carbite" + std::to_string(i), &car);
            bite.transform().setLocalPosition({0, 0.7f, 0});
            // Bite points are pushed in step with cars_, so carBites[i] is the child of cars_[i]
            // and moves with it.
            wiring.carBites.push_back(&bite);
            cars_.push_back(&car);
        }
        wiring.car = cars_[0];
        // The monster aims at the same points here as the sharks.
        wiring.robotStep = wiring.robotBite;
        wiring.carStep = wiring.carBites[0];

        GameObject& switcher = w.createObject("RobotTransformation");
        auto& forms = switcher.addComponent<RobotTransformation>();
        for (GameObject* c : cars_) forms.cars.emplace_back("cars", c);
        forms.Robot = robot_;

        GameObject& enemies = w.createObject("Enemies");
        place(w, enemies, wiring);
    });
}

// No physics step is involved: each component of the receiver gets the contact directly, and the
// toucher is destroyed only after the last handler has returned. The contact's last two fields
// stay empty.
void EnemyArena::touch(GameObject& receiver, const std::string& tag) {
    GameObject& other = world().createObject("Toucher");
    other.setTag(tag);
    auto& collider = other.addComponent<SphereCollider>(0.1f);
    auto& body = other.addComponent<RigidBody>();
    Collision contact{other, collider, &body, {}, {}};
    for (const auto& c : receiver.components()) c->onCollisionEnter(contact);
    world().destroy(other);
}

void EnemyArena::shoot(GameObject& target) {
    // At the middle of its body, which need not be its origin.
    glm::vec3 at = target.transform().position();
    // The first collider that is not a trigger sets the aim; with none, the shot goes for the
    // origin.
    for (Collider* c : target.getComponents<Collider>())
        if (!c->isTrigger()) {
            at = target.transform().transformPoint(c->center());
            break;
        }
    GameObject& bullet = world().createObject("PlayerShot");
    bullet.setTag("PlayerBullet");
    // Starting 3 units back on z at speed 20 without gravity, the shot reaches the aim point after
    // about 0.15 s, so the caller must step frames.
    bullet.transform().setPosition(at + glm::vec3(0, 0, -3));
    auto& body = bullet.addComponent<RigidBody>();
    body.setMass(0.1f);
    body.setUseGravity(false);
    body.setVelocity({0, 0, 20});
    bullet.addComponent<SphereCollider>(0.2f);
    bullet.addComponent<EnemyProjectile>();
}

// Counts by exact name, so the shots made by shoot, named PlayerShot, stay out, as do inactive
// ones and those already being destroyed.
int EnemyArena::enemyShots() {
    int n = 0;
    for (const auto& o : world().objects())
        if (o->name() == "EnemyShot" && o->activeInHierarchy() && !o->destroying()) ++n;
    return n;
}

}  // namespace rm::test
