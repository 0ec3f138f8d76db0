/*
 * Turns one level's layout data into objects grouped under a single root, which is switched off
 * before it is returned. The builder walks the layout list by list, reading 2D points as x and z
 * on the ground and restarting the name counter for each list. Upright obstacles go through
 * solid(), flat ground pieces through strip(), which builds on it, and water near the border also
 * gets a kerb. Flat surfaces lie only hundredths of a unit apart, so their heights have to be
 * changed together.
 */
#include "game/scenes/level_content.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/math/space.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "game/art/gun_models.h"
#include "game/art/prop_models.h"
#include "game/cameras/look_at_one_player.h"
#include "game/level/level_layout.h"
#include "game/level/shoreline.h"

namespace rm {

namespace {

// Every strip, mark and wall is this box scaled: one mesh for all of them, so their copies share
// a draw.
const std::shared_ptr<Mesh>& unitBox() {
    static const std::shared_ptr<Mesh> box = makeBox({1, 1, 1});
    return box;
}

// Collider centre and size are given in the mesh's own units and grow with the object's scale. A
// building scaled to its full size therefore needs only a 1x1x1 box centred at 0.5, while an
// unscaled lamp passes real dimensions.
GameObject& solid(World& world, GameObject& parent, const std::string& name, const std::string& tag,
                  glm::vec3 position, float yaw, std::shared_ptr<Mesh> mesh, glm::vec4 color, glm::vec3 scale,
                  glm::vec3 colliderCenter, glm::vec3 colliderSize) {
    GameObject& o = world.createObject(name, &parent);
    o.setTag(tag);
    o.transform().setLocalPosition(position);
    o.transform().setLocalRotation(yawRotation(yaw));
    o.transform().setLocalScale(scale);
    Material material;
    material.baseColor = color;
    o.addComponent<MeshRenderer>(std::move(mesh), material);
    o.addComponent<BoxCollider>(colliderSize, colliderCenter);
    return o;
}

// Water that reaches within a few units of the map's edge: where a player who leaves the road
// ends up, so it is announced.
bool atMapEdge(const LevelLayout::Area& w, glm::vec2 size) {
    // Taking the absolute centre tests both opposite edges at once. On a map 400 wide the limit is
    // 200 - 12 = 188: water centred at x = -150 and 80 wide reaches 190 and counts, while 60 wide
    // it reaches 180 and does not.
    constexpr float kNear = 12;
    const glm::vec2 half = size * 0.5f;
    return std::abs(w.center.x) + w.size.x * 0.5f > half.x - kNear || std::abs(w.center.y) + w.size.y * 0.5f > half.y - kNear;
}

// A red-and-white kerb ringing border water, flat on the ground (no collider: it marks, the
// warning announces), and the mark the shore warning watches.
void shoreline(World& world, GameObject& water, glm::vec2 size, const std::string& name) {
    water.addComponent<Shoreline>().halfSize = size * 0.5f;
    constexpr float kWidth = 1.2f;
    // Kerb centres sit half a kerb outside the water, so the inner edges touch it. For 100 x 60
    // water they lie at 50.6 and 30.6; the two sides along x are 102.4 long to fill the corners,
    // the other two just 60.
    const glm::vec2 h = size * 0.5f + kWidth * 0.5f;
    struct Side {
        glm::vec2 at, extent;
    } sides[] = {{{0, -h.y}, {size.x + 2 * kWidth, kWidth}}, {{0, h.y}, {size.x + 2 * kWidth, kWidth}},
                 {{-h.x, 0}, {kWidth, size.y}},               {{h.x, 0}, {kWidth, size.y}}};
    int n = 0;
    for (const Side& side : sides) {
        GameObject& kerb = world.createObject(name + "_" + std::to_string(++n), &water);
        // Local to the water, which lies at 0.06: the kerb is centred at 0.03 and its top reaches
        // 0.08, just above the surface.
        kerb.transform().setLocalPosition({side.at.x, -0.03f, side.at.y});
        kerb.transform().setLocalScale({side.extent.x, 0.1f, side.extent.y});
        Material m;
        // n was already raised for the name, so sides 1 and 3 are red, 2 and 4 white.
        m.baseColor = n % 2 ? glm::vec4(0.92f, 0.16f, 0.12f, 1) : glm::vec4(0.96f, 0.96f, 0.94f, 1);
        kerb.addComponent<MeshRenderer>(makeBox({1, 1, 1}), m);
    }
}

// A flat strip lying on the ground: roads, grass patches. Thin boxes keep the car's wheels on them.
GameObject& strip(World& world, GameObject& parent, const std::string& name, const std::string& tag,
                  glm::vec2 center, glm::vec2 size, float yaw, float top, glm::vec4 color) {
    // The box is 0.2 thick, so a centre 0.1 below `top` puts its upper face exactly at `top`.
    GameObject& o = solid(world, parent, name, tag, {center.x, top - 0.1f, center.y}, yaw, unitBox(), color,
                          {size.x, 0.2f, size.y}, {0, 0, 0}, {1, 1, 1});
    o.setLayer(layers::Ground);
    return o;
}

// Sun and environment both belong to the level's root, so they switch on and off with it. Daylight
// sets no ambient colour and keeps the EnvironmentSettings default.
void buildLighting(World& world, GameObject& root, bool dusk) {
    EnvironmentSettings env;
    GameObject& sun = world.createObject("Sun", &root);
    auto& light = sun.addComponent<Light>();
    if (dusk) {
        env.ambient = {0.30f, 0.26f, 0.34f};
        env.fog = true;
        env.fogColor = {0.55f, 0.42f, 0.45f};
        env.fogStart = 80;
        env.fogEnd = 420;
        light.color = {1.0f, 0.62f, 0.40f};
        light.intensity = 0.85f;
        sun.transform().setLocalRotation(eulerToQuat({22, -40, 0}));
    } else {
        env.fog = true;
        env.fogStart = 150;
        env.fogEnd = 600;
        light.color = {1.0f, 0.97f, 0.9f};
        light.intensity = 1.0f;
        sun.transform().setLocalRotation(eulerToQuat({55, 30, 0}));
    }
    root.addComponent<Environment>(env);
}

}  // namespace

// The root has to stay the one object created directly under `parent`: the level controller looks
// levels up by child position, so an extra sibling would shift the later ones.
GameObject& buildLevelContent(World& world, GameObject& parent, const LevelLayout& l, int level) {
    GameObject& root = world.createObject("Level" + std::to_string(level), &parent);
    buildLighting(world, root, l.dusk);

    // Ground: a big slab whose top is y = 0, counted as grass for damage.
    glm::vec4 ground(l.groundColor, 1);
    // The extra 40 carries the slab 20 units past each map edge, so the perimeter walls stand on
    // ground.
    strip(world, root, "Ground", "Grass", {0, 0}, l.size + glm::vec2(40), 0, 0.0f, ground);

    int n = 0;
    for (const auto& road : l.roads) {
        glm::vec2 d = road.to - road.from;
        float length = glm::length(d);
        // The arguments are x first, then z, so a road along +z has yaw 0 and one along +x has 90.
        // The strip is made one road width longer than the distance, half a width at each end, so
        // roads that share an end point overlap at the corner.
        float yaw = glm::degrees(std::atan2(d.x, d.y));
        strip(world, root, "Road" + std::to_string(++n), "Street", (road.from + road.to) * 0.5f,
              {road.width, length + road.width}, yaw, 0.04f, {0.22f, 0.22f, 0.24f, 1});
        // Centre line dashes, drawn only.
        for (float t = road.width; t < length; t += 12) {
            // Dashes start one road width in and repeat every 12 units: with width 10 and length
            // 50 they are centred at 10, 22, 34 and 46. A road of positive width whose ends
            // coincide gets none, so this never divides by zero.
            glm::vec2 p = road.from + d * (t / length);
            GameObject& dash = world.createObject("RoadMark", &root);
            // The dash spans heights 0.035 to 0.055, so its top shows above the road at 0.04.
            dash.transform().setLocalPosition({p.x, 0.045f, p.y});
            dash.transform().setLocalRotation(yawRotation(yaw));
            dash.transform().setLocalScale({0.3f, 0.02f, 4.0f});
            Material m;
            m.baseColor = {0.95f, 0.9f, 0.7f, 1};
            m.unlit = true;
            dash.addComponent<MeshRenderer>(unitBox(), m);
        }
    }
    n = 0;
    for (const auto& g : l.grass)
        strip(world, root, "Grass" + std::to_string(++n), "Grass", g.center, g.size, 0, 0.03f,
              {0.28f, 0.62f, 0.25f, 1});

    n = 0;
    for (const auto& w : l.water) {
        GameObject& water = world.createObject("Water" + std::to_string(++n), &root);
        water.setTag("Water");
        water.setLayer(layers::Water);
        water.transform().setLocalPosition({w.center.x, 0.06f, w.center.y});
        Material m;
        m.baseColor = {0.15f, 0.45f, 0.75f, 0.8f};
        m.transparent = true;
        // The size goes into the mesh and not into the scale, because the kerbs are children of
        // the water and would be stretched with it.
        water.addComponent<MeshRenderer>(makePlane(w.size, 4), m);
        // The trigger stands on the surface, from 0.06 up to 1.26, so it meets bodies above the
        // water plane.
        water.addComponent<BoxCollider>(glm::vec3(w.size.x, 1.2f, w.size.y), glm::vec3(0, 0.6f, 0)).setTrigger(true);
        if (atMapEdge(w, l.size)) shoreline(world, water, w.size, "Shore" + std::to_string(n));
    }

    n = 0;
    for (const auto& b : l.buildings)
        solid(world, root, "Building" + std::to_string(++n), "Untagged", {b.center.x, 0, b.center.y}, b.yaw,
              buildingModel(), glm::vec4(b.color, 1), b.size, {0, 0.5f, 0}, {1, 1, 1});

    // Perimeter walls keep the player inside the map.
    glm::vec2 half = l.size * 0.5f;
    // Walls stand wholly outside the map. With a depth of 300 the far wall is centred at 151 and
    // its inner face is at 150; the two walls along x are 4 longer than the map to close the
    // corners. The unit box is centred on its origin, hence the lift by half the height after
    // solid() placed it at 0.
    const float wallH = 4, wallT = 2;
    struct Side {
        glm::vec2 c;
        glm::vec2 s;
    } sides[] = {{{0, half.y + wallT / 2}, {l.size.x + 2 * wallT, wallT}},
                 {{0, -half.y - wallT / 2}, {l.size.x + 2 * wallT, wallT}},
                 {{half.x + wallT / 2, 0}, {wallT, l.size.y}},
                 {{-half.x - wallT / 2, 0}, {wallT, l.size.y}}};
    n = 0;
    for (const Side& s : sides)
        solid(world, root, "Wall" + std::to_string(++n), "Untagged", {s.c.x, 0, s.c.y}, 0, unitBox(),
              {0.55f, 0.5f, 0.45f, 1}, {s.s.x, wallH, s.s.y}, {0, 0, 0}, {1, 1, 1})
            .transform()
            .setLocalPosition({s.c.x, wallH / 2, s.c.y});

    n = 0;
    for (const auto& r : l.ramps) {
        // The collider is a slab tilted along the wedge's slope.
        GameObject& ramp = world.createObject("Ramp" + std::to_string(++n), &root);
        // This parent carries only position and yaw. Scaling it instead of the visible child would
        // distort the tilted collider slab.
        ramp.setTag("Street");
        ramp.transform().setLocalPosition({r.center.x, 0, r.center.y});
        ramp.transform().setLocalRotation(yawRotation(r.yaw));
        GameObject& look = world.createObject("RampShape", &ramp);
        look.transform().setLocalScale(r.size);
        Material m;
        m.baseColor = {0.75f, 0.55f, 0.2f, 1};
        look.addComponent<MeshRenderer>(rampModel(), m);
        GameObject& slab = world.createObject("RampSlope", &ramp);
        // For a ramp 3 high and 4 long the pitch is about 36.9 degrees and the slab is 5 long, the
        // hypotenuse.
        float pitch = glm::degrees(std::atan2(r.size.y, r.size.z));
        float slope = std::hypot(r.size.y, r.size.z);
        slab.transform().setLocalPosition({0, r.size.y * 0.5f - 0.1f, 0});
        slab.transform().setLocalRotation(eulerToQuat({-pitch, 0, 0}));
        slab.setTag("Street");
        slab.addComponent<BoxCollider>(glm::vec3(r.size.x, 0.2f, slope));
    }

    n = 0;
    for (glm::vec2 p : l.lights) {
        GameObject& lamp = solid(world, root, "StreetLight" + std::to_string(++n), "Lights", {p.x, 0, p.y}, 0,
                                 streetLightModel(), glm::vec4(1), glm::vec3(1), {0, 3, 0}, {0.4f, 6, 0.4f});
        auto& body = lamp.addComponent<RigidBody>();
        // While the body is kinematic, contacts do not move the lamp and the mass has no effect;
        // it counts only if something makes the body dynamic.
        body.setMass(40);
        body.setKinematic(true);
        // A security camera on the lamp's arm keeps turning to watch the player go by.
        GameObject& watcher = world.createObject("SecurityCam" + std::to_string(n), &lamp);
        watcher.transform().setLocalPosition({0, 4.6f, 0.2f});
        watcher.addComponent<MeshRenderer>(securityCamModel(), Material{});
        watcher.addComponent<LookAtOnePlayer>();
    }
    const glm::vec3 paints[] = {{0.8f, 0.15f, 0.15f}, {0.15f, 0.35f, 0.8f}, {0.9f, 0.9f, 0.9f}, {0.2f, 0.6f, 0.3f}};
    n = 0;
    for (const auto& t : l.traffic) {
        // Raised before the paint is picked, so the first car takes paints[1] and the fourth wraps
        // round to paints[0].
        ++n;
        solid(world, root, "Traffic" + std::to_string(n), "Traffic", {t.position.x, 0, t.position.y}, t.yaw,
              trafficCarModel(paints[n % 4]), glm::vec4(1), glm::vec3(1), {0, 0.9f, 0}, {1.8f, 1.8f, 4.2f});
    }
    n = 0;
    for (const auto& d : l.diggers)
        solid(world, root, "Digger" + std::to_string(++n), "digger", {d.position.x, 0, d.position.y}, d.yaw,
              diggerModel(), glm::vec4(1), glm::vec3(1), {0, 1.5f, 0.8f}, {2.6f, 3.0f, 6.0f});
    // Done last, once the whole level hangs under the root, so a single setActive(true) brings
    // everything up together.
    root.setActive(false);
    return root;
}

}  // namespace rm
