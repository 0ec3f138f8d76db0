/*
 * Builds the lit backdrop for the front-end screens out of world objects: a tagged camera, then a
 * root object that holds the environment, key light, floor and turntable. The display car is built
 * separately under its own root, with the body and four wheels as children, so moving or yawing
 * that root carries them along. The two builders share only the pad's height: the car is set down
 * at the level where the pad ends.
 */
#include "game/art/showroom_set.h"

#include "engine/core/world.h"
#include "engine/math/space.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "game/art/player_models.h"

namespace rm {

void buildShowroomSet(World& world, glm::vec3 cameraPosition, glm::vec3 cameraEuler) {
    GameObject& camera = world.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.transform().setPosition(cameraPosition);
    camera.transform().setRotation(eulerToQuat(cameraEuler));
    auto& lens = camera.addComponent<Camera>();
    lens.fieldOfView = 42;
    lens.skyTop = {0.05f, 0.07f, 0.13f};
    lens.skyHorizon = {0.22f, 0.26f, 0.36f};

    GameObject& set = world.createObject("Showroom");
    EnvironmentSettings env;
    env.ambient = {0.34f, 0.36f, 0.44f};
    env.shadowStrength = 0.6f;
    set.addComponent<Environment>(env);
    GameObject& key = world.createObject("KeyLight", &set);
    auto& light = key.addComponent<Light>();
    light.color = {1.0f, 0.95f, 0.88f};
    light.intensity = 1.05f;
    key.transform().setLocalRotation(eulerToQuat({48, 35, 0}));

    GameObject& floor = world.createObject("Floor", &set);
    Material floorLook;
    floorLook.baseColor = {0.14f, 0.15f, 0.19f, 1};
    floor.addComponent<MeshRenderer>(makePlane({80, 80}), floorLook);

    GameObject& pad = world.createObject("Turntable", &set);
    Material padLook;
    padLook.baseColor = {0.36f, 0.38f, 0.45f, 1};
    pad.addComponent<MeshRenderer>(makeCylinder(3.4f, 0.16f, 48), padLook);
    // Raised by half its 0.16 height, the pad spans y 0 to 0.16, the height buildDisplayCar uses.
    pad.transform().setPosition({0, 0.08f, 0});
    GameObject& rim = world.createObject("TurntableRim", &set);
    Material rimLook;
    rimLook.baseColor = {0.95f, 0.6f, 0.15f, 1};
    rimLook.emissive = {0.6f, 0.32f, 0.05f};
    rim.addComponent<MeshRenderer>(makeCylinder(3.55f, 0.1f, 48), rimLook);
    // Spanning y 0 to 0.1 and 0.15 wider in radius than the pad, the rim shows as a ring around
    // its foot.
    rim.transform().setPosition({0, 0.05f, 0});
}

GameObject& buildDisplayCar(World& world, int index, const std::string& name, float yaw) {
    const CarLook& look = carLook(index);
    GameObject& car = world.createObject(name);
    car.transform().setPosition({0, 0.16f, 0});
    car.transform().setLocalEulerAngles({0, yaw, 0});
    GameObject& body = world.createObject(name + "Body", &car);
    body.addComponent<MeshRenderer>(carBodyModel(index), Material{}).castsBlobShadow = true;
    // Wheel centres sit one radius above the car's origin, so the wheels touch the pad whatever
    // their radius.
    const float r = look.wheelRadius;
    const glm::vec3 corners[] = {{-look.wheelTrack, r, look.frontAxle}, {look.wheelTrack, r, look.frontAxle},
                                 {-look.wheelTrack, r, look.rearAxle}, {look.wheelTrack, r, look.rearAxle}};
    int n = 0;
    for (glm::vec3 at : corners) {
        // The counter is raised before use, so names end in 1 to 4: front pair first, the -X wheel
        // of each pair leading.
        GameObject& wheel = world.createObject(name + "Wheel" + std::to_string(++n), &car);
        wheel.transform().setLocalPosition(at);
        wheel.addComponent<MeshRenderer>(wheelModel(r, look.wheelWidth), Material{});
    }
    return car;
}

}  // namespace rm
