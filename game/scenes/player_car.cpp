/*
 * Assembles one drivable car under a mount that also holds the follow camera's view anchors. The
 * car object carries the physics body, the drive and the engine sound, while its children hold
 * what needs a place of its own: shell, keel, wheels, muzzle, headlights and mirror camera. Sizes
 * and positions that vary by model come from the `CarLook` of the index, and the stick is handed
 * to the drive, which also receives the wheels and steering pivots.
 */
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/kit/virtual_joystick.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/art/player_models.h"
#include "game/cameras/vehicle_camera_new.h"
#include "game/cameras/view_anchor.h"
#include "game/player/car_drive.h"
#include "game/player/forward.h"
#include "game/player/muzzle_aim.h"
#include "game/player/tyrerotate.h"
#include "game/scenes/player_parts.h"

namespace rm::rig {

// The index ends every object's name, so several cars can share one world and `buildPlayerRig` can
// look up each "carspos" muzzle by name. The returned object is the car, not its mount.
GameObject& buildCar(World& world, int index, const GamePlayHud& hudParts,
                     VirtualJoystick& stick) {
    const CarLook& look = carLook(index);
    const std::string n = std::to_string(index);
    // The car's mount holds the follow camera's views of it, which ride with the car: the high
    // view, the side view and the front view, then the car itself.
    GameObject& mount = world.createObject("CarMount" + n);
    struct View {
        const char* name;
        glm::vec3 offset;
        float yaw;
    };
    // Kept because the anchors are created before the car they follow; their `body` is filled in
    // once it exists.
    std::vector<GameObject*> views;
    for (const View& v : {View{"CarHighView", {0, 2.2f, 0}, 0}, View{"CarSideView", {0, 1.0f, 0}, kSideViewYaw},
                          View{"CarFrontView", {0, 1.0f, 0}, kFrontViewYaw}}) {
        GameObject& anchor = world.createObject(v.name + n, &mount);
        auto& ride = anchor.addComponent<ViewAnchor>();
        ride.offset = v.offset;
        ride.yaw = v.yaw;
        views.push_back(&anchor);
    }
    GameObject& car = world.createObject("cars" + n, &mount);
    for (GameObject* anchor : views) anchor->getComponent<ViewAnchor>()->body = &car;
    child(world, car, "CarFocus" + n, {0, 1.0f, 0});        // child 0
    viewAnchors(world, car, "CarViews" + n, 1.0f);           // child 1
    playerBody(car, hudParts);
    // `playerBody` must run first: the sound source fetched here without a null check comes from
    // it.
    car.getComponent<AudioSource>()->clip = synthEngineHum();
    car.getComponent<AudioSource>()->loop = true;
    car.getComponent<AudioSource>()->volume = 0.18f;
    car.getComponent<AudioSource>()->playOnAwake = true;

    GameObject& shell = child(world, car, "Body" + n, {0, 0, 0});
    auto& paint = shell.addComponent<MeshRenderer>(carBodyModel(index), Material{});
    paint.castsBlobShadow = true;

    // Heavy, low and unable to roll over: a keel capsule rides over kerbs, a box holds the body.
    auto& body = car.addComponent<RigidBody>();
    body.setMass(1300);
    // The flags are for x, y and z: pitch and roll are locked, yaw stays free so the car can turn.
    body.setRotationLocks({true, false, true});
    body.setAngularDrag(2);
    const float keel = 0.42f;
    const float bodyBottom = 2 * keel;
    // The box starts where the keel capsule ends. With a body height of 1.5 it is 0.66 tall and
    // centred at 1.17, so it spans 0.84 to 1.5; the height must stay above 0.84.
    car.addComponent<BoxCollider>(glm::vec3(look.size.x, look.size.y - bodyBottom, look.size.z),
                                  glm::vec3(0, bodyBottom + (look.size.y - bodyBottom) * 0.5f, 0));
    // The quarter turn about x lays the upright capsule along the car, and standing one radius up
    // puts its underside at y 0.
    GameObject& keelObject = child(world, car, "Keel" + n, {0, keel, 0}, {90, 0, 0});
    keelObject.addComponent<CapsuleCollider>(keel, look.size.z * 0.95f);

    auto& drive = car.addComponent<CarDrive>();
    drive.stick = &stick;
    drive.wheelRadius = look.wheelRadius;
    const float r = look.wheelRadius;
    struct Corner {
        const char* name;
        float x, z;
        bool front;
    } corners[] = {{"FL", -1, look.frontAxle, true}, {"FR", 1, look.frontAxle, true},
                   {"RL", -1, look.rearAxle, false}, {"RR", 1, look.rearAxle, false}};
    for (const Corner& c : corners) {
        // `wheelTrack` is measured from the car's middle to one side, and a centre one radius up
        // rests the tyre on y 0.
        glm::vec3 at(c.x * look.wheelTrack, r, c.z);
        GameObject* holder = &car;
        // A front wheel hangs from a pivot, which keeps steering apart from the wheel's own spin.
        // The pivot already stands at the wheel's place, so the wheel's offset is zeroed or it
        // would count twice.
        if (c.front) {
            holder = &child(world, car, std::string("Steer") + c.name + n, at);
            drive.steerPivots.emplace_back("steerPivots", holder);
            at = glm::vec3(0);
        }
        GameObject& wheel = child(world, *holder, std::string("Wheel") + c.name + n, at);
        wheel.addComponent<MeshRenderer>(wheelModel(r, look.wheelWidth), Material{});
        wheel.addComponent<tyrerotate>().yRotation = 0;
        drive.wheels.emplace_back("wheels", &wheel);
    }

    child(world, car, "carspos" + n, look.muzzle).addComponent<MuzzleAim>();
    GameObject& lamps = child(world, car, "Headlights" + n, look.headlights);
    lamps.setTag("PlayerVan");
    GameObject& beams = child(world, lamps, "Beams" + n, {0, 0, 0});
    Material glow;
    glow.baseColor = {1, 0.96f, 0.75f, 0.22f};
    glow.emissive = {0.5f, 0.46f, 0.3f};
    glow.unlit = true;
    glow.transparent = true;
    glow.doubleSided = true;
    beams.addComponent<MeshRenderer>(headlightBeamModel(look.headlights.x), glow);
    // Only the beams are switched off; the tagged lamp object above them stays active.
    beams.setActive(false);

    car.addComponent<forward>();

    // A small mirror view of the car from ahead, looking back down the road behind it, at the
    // top centre just under the banner slot (reference y 110..210): y 222..384 of 1080.
    GameObject& mirror = child(world, car, "RearView" + n, {0, 2, 6}, {0, 180, 0});
    auto& lens = mirror.addComponent<Camera>();
    // The viewport is in screen fractions from the bottom left: 1 - 0.6444 - 0.15 leaves 0.2056
    // above it, which is 222 of 1080, and 0.15 is 162 more, down to 384.
    lens.viewport = {0.4f, 0.6444f, 0.2f, 0.15f};
    lens.depth = 1;
    lens.farClip = 220;
    auto& rear = mirror.addComponent<VehicleCameraNew>();
    rear.target = &car;
    rear.yRotation = 180;
    rear.distance = 7;
    rear.height = 1.4f;
    rear.Angle = 6;
    rear.lineOfSightMask = kSightBlockers;

    // Cars start hidden, so lookups by name must include inactive objects.
    car.setActive(false);
    return car;
}

}  // namespace rm::rig
