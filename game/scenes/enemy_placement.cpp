#include "game/scenes/enemy_placement.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/core/world.h"
#include "engine/kit/path_mover.h"
#include "engine/math/space.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "game/art/enemy_models.h"
#include "game/enemies/camera_facing_bill_board.h"
#include "game/enemies/health_bar_view.h"
#include "game/enemies/hit_flash.h"
#include "game/enemies/enemy_projectile.h"
#include "game/enemies/enemy_robot_script.h"
#include "game/enemies/enemymonster.h"
#include "game/enemies/health_bar_fill.h"
#include "game/enemies/map_marker.h"
#include "game/enemies/simple_shark_enemy_script.h"
#include "game/frontend/vehicle_selection.h"
#include "game/level/game_play_controller.h"
#include "game/level/progress_keys.h"
#include "game/player/robot_transformation.h"
#include "game/scenes/level_content.h"

namespace rm {

namespace {

constexpr float kTwoPi = 6.2831853f;
const glm::vec4 kEagleBlip{0.95f, 0.25f, 0.15f, 1};
const glm::vec4 kSharkBlip{0.2f, 0.65f, 1.0f, 1};
const glm::vec4 kMonsterBlip{0.75f, 0.3f, 0.95f, 1};

// Objects that a component field references are named after the field; the first such object of
// the scene keeps the plain name and every later one gets its owner's name after an underscore
// ("roboHealthbar", then "roboHealthbar_Eagle1_2", ...).
std::string fieldName(World& world, const std::string& field, const std::string& owner) {
    // Hidden objects count as well, so an inactive one still holds the plain name. The named
    // object has to be created before the next call with the same field, or both would get the
    // plain name.
    return world.findIncludingInactive(field) ? field + "_" + owner : field;
}

GameObject& child(World& world, GameObject& parent, const std::string& name, glm::vec3 position,
                  glm::vec3 eulerDeg = glm::vec3(0)) {
    GameObject& o = world.createObject(name, &parent);
    o.transform().setLocalPosition(position);
    o.transform().setLocalRotation(eulerToQuat(eulerDeg));
    return o;
}

MeshRenderer& look(GameObject& o, std::shared_ptr<Mesh> mesh, glm::vec3 emissive = glm::vec3(0)) {
    Material m;
    m.emissive = emissive;
    return o.addComponent<MeshRenderer>(std::move(mesh), m);
}

// Child 0 of every enemy: a fiery burst, hidden until the death step shows it. It swells and
// turns while shown.
void addDeathEffect(World& world, GameObject& enemy, const std::string& owner, float size) {
    // This has to run straight after enemyRoot: a child added earlier would take index 0.
    GameObject& fx = child(world, enemy, "DeathEffect_" + owner, {0, 0, 0});
    look(fx, explosionModel(), {0.9f, 0.35f, 0.05f}).material.unlit = true;
    auto& burst = fx.addComponent<Animator>();
    burst.addState("burst", [size](GameObject& o, float t) {
        // For size 1.2 the burst starts at 0.48, reaches 1.2 at 0.35 s and then pulses 6 percent
        // either way, between about 1.13 and 1.27.
        float grow = size * (0.4f + 0.6f * std::min(t / 0.35f, 1.0f)) * (1.0f + 0.06f * std::sin(t * 18));
        o.transform().setLocalScale(glm::vec3(grow));
        o.transform().setLocalRotation(yawRotation(t * 90));
    }, true, 2.0f);
    fx.setActive(false);
}

// A bar over the enemy: the Image holds the health as its fill amount, the boxes show it.
Image& addHealthBar(World& world, GameObject& enemy, const std::string& owner, float height, float width) {
    GameObject& bar = child(world, enemy, fieldName(world, "roboHealthbar", owner), {0, height, 0});
    Image& fillAmount = bar.addComponent<Image>();
    fillAmount.fillMethod = FillMethod::Horizontal;
    bar.addComponent<CameraFacingBillBoard>();
    bar.addComponent<HealthBarView>().barHeight = 0.32f;
    // The backing is 0.12 wider and 0.1 taller than the fill, a rim of 0.06 at the sides and 0.05
    // above and below. The opposite z offsets keep the two boxes from sharing one plane, where
    // they would flicker.
    GameObject& back = child(world, bar, "HealthBack_" + owner, {0, 0, 0.02f});
    back.transform().setLocalScale({width + 0.12f, 0.32f, 0.04f});
    look(back, healthBarModel()).material.baseColor = {0.08f, 0.08f, 0.1f, 1};
    back.getComponent<MeshRenderer>()->material.unlit = true;
    GameObject& fill = child(world, bar, "HealthFill_" + owner, {0, 0, -0.02f});
    fill.transform().setLocalScale({width, 0.22f, 0.04f});
    MeshRenderer& fillLook = look(fill, healthBarModel());
    fillLook.material.unlit = true;
    // The enemy's script gets the returned Image, and HealthBarFill takes the same one as its
    // source, which ties the boxes to the health value.
    auto& shown = bar.addComponent<HealthBarFill>();
    shown.source = &fillAmount;
    shown.fill = &fillLook;
    shown.width = width;
    return fillAmount;
}

PathMover& addPatrol(GameObject& enemy, const LevelLayout::Patrol& patrol) {
    auto& mover = enemy.addComponent<PathMover>();
    mover.waypoints = patrol.path;
    mover.speed = patrol.speed;
    mover.loop = true;
    mover.faceAlongPath = true;
    return mover;
}

// patrol.path must hold at least two points: the first is the start and the second gives the
// heading. Height is dropped from the heading so that the enemy starts level even on a path that
// climbs at once.
GameObject& enemyRoot(World& world, GameObject& parent, const LevelLayout::Patrol& patrol, const std::string& name) {
    GameObject& root = world.createObject(name, &parent);
    if (!patrol.tag.empty()) root.setTag(patrol.tag);
    root.setLayer(layers::Enemy);
    root.transform().setPosition(patrol.path.front());
    glm::vec3 heading = patrol.path[1] - patrol.path[0];
    heading.y = 0;
    root.transform().setRotation(lookRotation(heading));
    return root;
}

// Every hit of the player's shots flashes the enemy and ticks.
void addHitMarker(GameObject& enemy) { enemy.addComponent<HitFlash>().hitSound = synthHitMarker(); }

// Enemy bodies move by their transforms and hurt the player only through its contact rule: they
// touch what they meet but shove nothing, so no enemy lifts or carries the player.
void addKinematicBody(GameObject& enemy) {
    auto& body = enemy.addComponent<RigidBody>();
    body.setMass(4);
    body.setKinematic(true);
    body.setUseGravity(false);
    body.setContactResponse(false);
}

// The eagles' and the monster's shot: a glowing bolt that hurts the player by touching it.
Template enemyShot(float size) {
    return [size](World& world) -> GameObject& {
        GameObject& shot = world.createObject("EnemyShot");
        shot.setTag("EnemyBullet");
        shot.setLayer(layers::EnemyProjectile);
        shot.transform().setLocalScale(glm::vec3(size));
        look(shot, enemyProjectileModel(), {0.9f, 0.3f, 0.1f});
        auto& body = shot.addComponent<RigidBody>();
        body.setMass(0.2f);
        body.setUseGravity(false);
        body.setContinuousCollision(true);
        shot.addComponent<SphereCollider>(0.25f);
        // A short reach: an eagle waiting its turn far off cannot hit the player.
        shot.addComponent<EnemyProjectile>().lifetime = 1.0f;
        return shot;
    };
}

void addMapMarker(GameObject& enemy, glm::vec4 color, UiShape shape) {
    auto& blip = enemy.addComponent<MapMarker>();
    blip.color = color;
    blip.shape = shape;
}

float wave(float t, float period) { return std::sin(t * kTwoPi / period); }

}  // namespace

GameObject& buildEagle(World& world, GameObject& parent, const LevelLayout::Patrol& patrol, const std::string& name,
                       const EnemyWiring& wiring) {
    GameObject& eagle = enemyRoot(world, parent, patrol, name);
    addDeathEffect(world, eagle, name, 1.2f);

    // The eagle closes in on the player's feet (its target is the form's own position), so its
    // body rides a little above its origin: it hovers at chest height, where the shots fly.
    const float lift = 1.6f;
    GameObject& model = child(world, eagle, "EagleModel_" + name, {0, lift, 0});
    look(model, eagleBodyModel()).castsBlobShadow = true;
    GameObject& rightWing = child(world, model, "RightWing_" + name, {0.3f, 0.15f, 0.05f});
    look(rightWing, eagleRightWingModel());
    GameObject& leftWing = child(world, model, "LeftWing_" + name, {-0.3f, 0.15f, 0.05f});
    look(leftWing, eagleLeftWingModel());
    GameObject& talons = child(world, model, "Talons_" + name, {0, -0.35f, 0.1f});
    look(talons, eagleTalonsModel());
    Image& health = addHealthBar(world, eagle, name, lift + 1.6f, 1.8f);
    GameObject& muzzle = child(world, eagle, fieldName(world, "RobobulletSpawn", name), {0, lift - 0.1f, 1.9f});

    addPatrol(eagle, patrol);
    auto& script = eagle.addComponent<EnemyRobotScript>();
    auto& anim = eagle.addComponent<Animator>();
    auto& call = eagle.addComponent<AudioSource>();
    call.clip = synthCall();
    call.volume = 0.8f;
    addMapMarker(eagle, kEagleBlip, UiShape::Triangle);
    addKinematicBody(eagle);
    addHitMarker(eagle);
    eagle.addComponent<SphereCollider>(1.3f, glm::vec3(0, lift, 0));

    Ref<GameObject> model_("model", &model), right("rightWing", &rightWing), left("leftWing", &leftWing),
        claws("talons", &talons);
    auto flap = [=](float t, float period, float amplitude) {
        float a = amplitude * wave(t, period);
        right->transform().setLocalRotation(eulerToQuat({0, 0, a}));
        left->transform().setLocalRotation(eulerToQuat({0, 0, -a}));
        return a;
    };
    // Gliding flight: a slow beat with the body riding it.
    anim.addState("fly", [=](GameObject&, float t) {
        float a = flap(t, 0.7f, 38);
        model_->transform().setLocalPosition({0, lift - 0.004f * a, 0});
        model_->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
        claws->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    }, true, 0.7f);
    // The strike: rearing back with claws forward and a fast, wide beat.
    anim.addState("attack", [=](GameObject&, float t) {
        flap(t, 0.28f, 55);
        float rear = std::sin(std::min(t / 0.8f, 1.0f) * 3.14159f);
        model_->transform().setLocalRotation(eulerToQuat({-35 * rear, 0, 0}));
        model_->transform().setLocalPosition({0, lift + 0.3f * rear, 0});
        claws->transform().setLocalRotation(eulerToQuat({-80 * rear, 0, 0}));
    }, false, 0.8f);
    Ref<Animator> animRef("anim", &anim);
    anim.addEvent("attack", 0.8f, [animRef] { animRef->play("fly"); });

    script.PlayerRobot = wiring.robot;
    script.isRobot = true;  // every level begins in robot form
    script.speed = patrol.speed;
    script.roboHealthbar = &health;
    script.Robobullet = enemyShot(1.0f);
    script.RobobulletSpawn = &muzzle;
    script.placeBlockers = LayerMask::layer(layers::Default);  // buildings, walls, parked cars
    script.fallenLayer = layers::Fallen;
    script.fallenRadius = 0.45f;  // about its body, so it lies on the road with its wings out
    return eagle;
}

GameObject& buildShark(World& world, GameObject& parent, const LevelLayout::Patrol& patrol, const std::string& name,
                       const EnemyWiring& wiring) {
    GameObject& shark = enemyRoot(world, parent, patrol, name);
    addDeathEffect(world, shark, name, 1.4f);
    // The shark's origin sits behind its nose, so a shark holding at its bite point's distance
    // just touches the body the point lies on: it bites rather than hanging short of it.
    const glm::vec3 nose{0, 0, 1.1f};
    GameObject& model = child(world, shark, "SharkModel_" + name, nose);
    look(model, sharkBodyModel());
    GameObject& tail = child(world, model, "SharkTail_" + name, {0, 0, -1.7f});
    look(tail, sharkTailModel());
    Image& health = addHealthBar(world, shark, name, 2.0f, 2.0f);

    addPatrol(shark, patrol);
    auto& script = shark.addComponent<SimpleSharkEnemyScript>();
    auto& anim = shark.addComponent<Animator>();
    addMapMarker(shark, kSharkBlip, UiShape::Circle);
    addKinematicBody(shark);
    addHitMarker(shark);
    shark.addComponent<BoxCollider>(glm::vec3(1.2f, 1.4f, 3.0f), nose);
    shark.addComponent<SphereCollider>(3.5f).setTrigger(true);

    Ref<GameObject> body("model", &model), fin("tail", &tail);
    anim.addState("swim", [=](GameObject&, float t) {
        float s = wave(t, 0.9f);
        fin->transform().setLocalRotation(yawRotation(28 * s));
        body->transform().setLocalRotation(yawRotation(-6 * s));
    }, true, 0.9f);

    script.PlayerShark = wiring.car;
    script.PlayerRobot = wiring.robot;
    script.RobotBiteRef = wiring.robotBite;
    for (GameObject* bite : wiring.carBites) script.carbite.emplace_back("carbite", bite);
    script.roboHealthbar = &health;
    script.anim = &anim;
    return shark;
}

GameObject& buildMonster(World& world, GameObject& parent, const LevelLayout::Patrol& patrol, const std::string& name,
                         const EnemyWiring& wiring) {
    GameObject& monster = enemyRoot(world, parent, patrol, name);
    addDeathEffect(world, monster, name, 2.0f);
    GameObject& model = child(world, monster, "MonsterModel_" + name, {0, 0, 0});
    look(model, monsterBodyModel()).castsBlobShadow = true;
    GameObject& jaw = child(world, model, "MonsterJaw_" + name, {0, 2.05f, 1.45f});
    look(jaw, monsterJawModel());
    std::vector<Ref<GameObject>> legs;
    const glm::vec3 hips[] = {{0.75f, 1.1f, 0.55f}, {-0.75f, 1.1f, 0.55f}, {0.75f, 1.1f, -0.6f}, {-0.75f, 1.1f, -0.6f}};
    int n = 0;
    for (glm::vec3 hip : hips) {
        GameObject& leg = child(world, model, "MonsterLeg" + std::to_string(++n) + "_" + name, hip);
        look(leg, monsterLegModel());
        legs.emplace_back("leg", &leg);
    }
    Image& health = addHealthBar(world, monster, name, 4.0f, 2.6f);
    GameObject& muzzle = child(world, monster, fieldName(world, "RobobulletSpawn", name), {0, 2.1f, 2.3f});

    addPatrol(monster, patrol);
    auto& script = monster.addComponent<enemymonster>();
    auto& anim = monster.addComponent<Animator>();
    addMapMarker(monster, kMonsterBlip, UiShape::RoundedRectangle);
    addKinematicBody(monster);
    addHitMarker(monster);
    monster.addComponent<CapsuleCollider>(1.2f, 3.2f, glm::vec3(0, 1.6f, 0));

    Ref<GameObject> body("model", &model), mouth("jaw", &jaw);
    auto stride = [=](float t, float period, float swing) {
        for (size_t i = 0; i < legs.size(); ++i) {
            float phase = (i == 0 || i == 3) ? 0.0f : 0.5f * period;
            legs[i]->transform().setLocalRotation(eulerToQuat({swing * wave(t + phase, period), 0, 0}));
        }
    };
    anim.addState("swim", [=](GameObject&, float t) {
        stride(t, 1.1f, 25);
        body->transform().setLocalPosition({0, 0.08f * std::fabs(wave(t, 1.1f)), 0});
        body->transform().setLocalRotation(eulerToQuat({0, 0, 4 * wave(t, 2.2f)}));
        mouth->transform().setLocalRotation(eulerToQuat({8 + 6 * wave(t, 1.1f), 0, 0}));
    }, true, 2.2f);
    // Rearing back with the jaw wide open, then lunging: the strike fires the shot.
    anim.addState("attack", [=](GameObject&, float t) {
        stride(t, 0.5f, 12);
        float rear = t < 0.6f ? t / 0.6f : std::max(0.0f, 1.0f - (t - 0.6f) / 0.3f);
        body->transform().setLocalRotation(eulerToQuat({-18 * rear, 0, 0}));
        body->transform().setLocalPosition({0, 0.25f * rear, -0.3f * rear});
        mouth->transform().setLocalRotation(eulerToQuat({10 + 35 * rear, 0, 0}));
    }, false, 0.9f);
    // The recoil after a shot; the mouth snaps shut.
    anim.addState("shoot", [=](GameObject&, float t) {
        float k = std::max(0.0f, 1.0f - t / 0.5f);
        body->transform().setLocalRotation(eulerToQuat({10 * k, 0, 0}));
        body->transform().setLocalPosition({0, 0, 0.2f * k});
        mouth->transform().setLocalRotation(eulerToQuat({5, 0, 0}));
    }, false, 0.5f);
    anim.addState("death", [=](GameObject&, float t) {
        float k = std::min(t / 1.2f, 1.0f);
        body->transform().setLocalRotation(eulerToQuat({0, 0, 85 * k}));
        body->transform().setLocalPosition({0, -0.6f * k, 0});
        mouth->transform().setLocalRotation(eulerToQuat({40, 0, 0}));
    }, false, 1.2f);
    anim.addTransition("", "death", "death", true);
    anim.addTransition("swim", "attack", "attack", true);
    // The strike itself calls the monster's ShootPlayer, which turns the animation to "shoot".
    Ref<enemymonster> owner("enemymonster", &script);
    Ref<Animator> animRef("anim", &anim);
    anim.addEvent("attack", 0.6f, [owner] { owner->ShootPlayer(); });
    // The shoot clip lowers the attack flag again (the monster's code only ever raises it), so the
    // next strike waits for the monster's countdown; at its end the creature goes back to roaming.
    anim.addEvent("shoot", 0.0f, [animRef] { animRef->setBool("attack", false); });
    anim.addEvent("shoot", 0.5f, [animRef] { animRef->play("swim"); });

    script.PlayerShark = wiring.car;
    script.PlayerRobot = wiring.robot;
    script.SharkBiteRef = wiring.carStep;
    script.RobotBiteRef = wiring.robotStep;
    script.isRobot = true;
    script.speed = 24;
    script.roboHealthbar = &health;
    script.Robobullet = enemyShot(1.6f);
    script.RobobulletSpawn = &muzzle;
    return monster;
}

namespace {

// An existing direct child of that name is reused as it stands and position is then ignored, so
// wiring the player for several levels does not pile up bite points.
GameObject& bitePoint(World& world, GameObject& body, const std::string& name, glm::vec3 position) {
    for (Transform* c : body.transform().children())
        if (c->gameObject().name() == name) return c->gameObject();
    return child(world, body, name, position);
}

// The front face of a car's body, half way up it.
glm::vec3 carFront(const GameObject& car) {
    const BoxCollider* body = car.getComponent<BoxCollider>();
    if (!body) return {0, 0.7f, 0};
    return body->center() + glm::vec3(0, 0, body->size().z * 0.5f);
}

EnemyWiring wirePlayer(World& world) {
    EnemyWiring w;
    if (auto* level = world.findObjectOfType<GamePlayController>()) w.robot = level->PlayerRobot.tryGet();
    // Sharks bite the robot at the front of its chest and a car at the front of its body, so a
    // shark holding at its bite distance touches the form instead of carrying it, and hangs in
    // front of the robot's guns. The monster walks up to a point on the ground just before the
    // form, which puts its body against it.
    if (w.robot) {
        w.robotBite = &bitePoint(world, *w.robot, "RobotBiteRef", {0, 1.9f, 0.6f});
        w.robotStep = &bitePoint(world, *w.robot, "RobotBiteRef_Monster", {0, 0, 1.1f});
    }
    if (auto* forms = world.findObjectOfType<RobotTransformation>()) {
        for (size_t i = 0; i < forms->cars.size(); ++i) {
            GameObject* car = forms->cars[i].tryGet();
            w.carBites.push_back(car ? &bitePoint(world, *car, "carbite" + std::to_string(i), carFront(*car)) : nullptr);
        }
        // The scene is built for the car chosen on the way in, by the same rule the switcher uses.
        size_t inUse = static_cast<size_t>(carInUse(world.engine(), VehicleSelection::vehicle_no));
        if (inUse < forms->cars.size()) {
            w.car = forms->cars[inUse].tryGet();
            if (w.car) {
                const glm::vec3 front = carFront(*w.car);
                w.carStep = &bitePoint(world, *w.car, "SharkBiteRef", {0, 0, front.z + 0.8f});
            }
        }
    }
    return w;
}

}  // namespace

// Each kind counts from 1 again, so the second eagle of level 3 is Eagle3_2. Its parts carry that
// name too, which keeps them distinct across levels.
void placeEnemies(World& world, GameObject& levelGroup, const LevelLayout& layout, int level,
                  const EnemyWiring& wiring) {
    GameObject& group = world.createObject("Enemies" + std::to_string(level), &levelGroup);
    const std::string tag = std::to_string(level) + "_";
    int n = 0;
    for (const auto& patrol : layout.eagles) buildEagle(world, group, patrol, "Eagle" + tag + std::to_string(++n), wiring);
    n = 0;
    for (const auto& patrol : layout.sharks) buildShark(world, group, patrol, "Shark" + tag + std::to_string(++n), wiring);
    n = 0;
    for (const auto& patrol : layout.monsters)
        buildMonster(world, group, patrol, "Monster" + tag + std::to_string(++n), wiring);
}

// level counts from 1 and the groups from 0, so level 3 fills child 2. With no controller, no
// level content or a level outside the groups, nothing is built.
void placeLevelEnemies(World& world, const LevelLayout& layout, int level) {
    auto* controller = world.findObjectOfType<GamePlayController>();
    GameObject* content = controller ? controller->levelObjects.tryGet() : nullptr;
    if (!content || level < 1 || level > content->transform().childCount()) return;
    placeEnemies(world, content->transform().child(level - 1).gameObject(), layout, level, wirePlayer(world));
}

}  // namespace rm
