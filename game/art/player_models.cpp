/*
 * Assembles the player's meshes from coloured primitives: a part list is written in the model's
 * own space, then merged into a single mesh. Car bodies take their proportions from a table of
 * looks, which also holds the wheel, muzzle and headlight positions that have to agree with the
 * built shape. The mech parts are modelled around their joints instead, so that turning a part
 * about its origin folds it. Most models are cached in statics and shared, but wheels and
 * headlight beams are built anew on every call because they depend on free parameters.
 */
#include "game/art/player_models.h"

#include <array>
#include <cmath>

#include "engine/math/space.h"
#include "game/art/model_parts.h"
#include "engine/render/mesh.h"
#include "engine/render/primitives.h"

namespace rm {

namespace {

using art::at;
using art::rgb;

// These colours are set by calls to rgb during static initialisation, so no static initialiser in
// another source file may build a model from here: the colours might still be zero. The lamp
// colour is also used for the mech's toe lamps, so a change shows on both forms.
const glm::vec4 kGlass = rgb(0.12f, 0.17f, 0.25f);
const glm::vec4 kBlack = rgb(0.07f, 0.07f, 0.08f);
const glm::vec4 kChrome = rgb(0.78f, 0.8f, 0.84f);
const glm::vec4 kLamp = rgb(1.0f, 0.96f, 0.75f);
const glm::vec4 kTail = rgb(0.85f, 0.08f, 0.06f);

// The mech's palette. The dark steel also colours the wheel spokes, so changing it alters every
// wheel made here as well.
const glm::vec4 kSteel = rgb(0.62f, 0.66f, 0.74f);
const glm::vec4 kDarkSteel = rgb(0.28f, 0.30f, 0.35f);
const glm::vec4 kAccent = rgb(0.95f, 0.45f, 0.12f);
const glm::vec4 kEye = rgb(0.25f, 0.95f, 1.0f);

// Lamps front and back, shared by every car: headlights at the front face, tail lights at the back.
void addLamps(std::vector<MeshPart>& parts, const CarLook& c, float frontZ, float backZ, float lampY) {
    // The x comes from the look's headlights, but the height is passed in separately. Each caller
    // passes the same value as headlights.y in its table row (0.62 for the coupe), and the two
    // must be changed together or anything placed by the table will miss the modelled lamps.
    for (float side : {-1.0f, 1.0f}) {
        parts.push_back({makeBox({0.34f, 0.16f, 0.06f}), at({side * c.headlights.x, lampY, frontZ}), kLamp});
        parts.push_back({makeBox({0.3f, 0.14f, 0.06f}), at({side * c.headlights.x, lampY, backZ}), kTail});
    }
}

// Widths and most lengths scale with the look's size, while heights are absolute, so changing
// size.y does not reshape the body. The skirts are 1.01 times the body width, which puts them
// about 0.009 outside each side; flush faces would share a plane and flicker.
std::vector<MeshPart> coupe(const CarLook& c) {
    glm::vec4 paint = rgb(0.82f, 0.1f, 0.1f);
    const float w = c.size.x, l = c.size.z;
    std::vector<MeshPart> p = {
        {makeBox({w, 0.5f, l}), at({0, 0.55f, 0}), paint},
        {makeBox({w * 0.98f, 0.16f, l * 0.3f}), at({0, 0.84f, l * 0.3f}, {-6, 0, 0}), paint},  // sloping hood
        {makeBox({w * 0.82f, 0.42f, l * 0.4f}), at({0, 1.0f, -0.25f}), kGlass},
        {makeBox({w * 0.84f, 0.07f, l * 0.34f}), at({0, 1.23f, -0.3f}), paint},
        {makeBox({w * 0.9f, 0.06f, 0.35f}), at({0, 1.05f, -l * 0.5f + 0.1f}), kBlack},  // spoiler
        {makeBox({0.08f, 0.25f, 0.08f}), at({-w * 0.35f, 0.9f, -l * 0.5f + 0.15f}), kBlack},
        {makeBox({0.08f, 0.25f, 0.08f}), at({w * 0.35f, 0.9f, -l * 0.5f + 0.15f}), kBlack},
        {makeBox({w * 1.01f, 0.08f, l * 0.6f}), at({0, 0.42f, 0}), kBlack},  // side skirts
    };
    addLamps(p, c, l * 0.5f, -l * 0.5f, 0.62f);
    return p;
}

std::vector<MeshPart> van(const CarLook& c) {
    glm::vec4 paint = rgb(0.92f, 0.93f, 0.95f);
    glm::vec4 band = rgb(0.15f, 0.4f, 0.85f);
    const float w = c.size.x, l = c.size.z;
    std::vector<MeshPart> p = {
        {makeBox({w, 1.55f, l * 0.78f}), at({0, 1.2f, -l * 0.11f}), paint},  // cargo box
        {makeBox({w, 0.9f, l * 0.24f}), at({0, 0.85f, l * 0.38f}), paint},   // nose
        {makeBox({w * 0.92f, 0.55f, 0.08f}), at({0, 1.55f, l * 0.28f}, {-18, 0, 0}), kGlass},
        {makeBox({w * 1.01f, 0.22f, l * 0.8f}), at({0, 1.0f, -l * 0.1f}), band},
        {makeBox({0.04f, 0.45f, 0.7f}), at({w * 0.505f, 1.5f, l * 0.17f}), kGlass},
        {makeBox({0.04f, 0.45f, 0.7f}), at({-w * 0.505f, 1.5f, l * 0.17f}), kGlass},
        {makeBox({w * 0.9f, 0.1f, 1.2f}), at({0, 2.03f, -0.4f}), kChrome},  // roof rack
        {makeBox({w * 1.02f, 0.2f, 0.16f}), at({0, 0.45f, l * 0.5f}), kBlack},  // bumper
    };
    addLamps(p, c, l * 0.5f + 0.01f, -l * 0.5f - 0.01f, 0.85f);
    return p;
}

// The cab is centred at z 0.15 and is 0.3 of the length deep, so its faces lie 0.15 of the length
// either way; the extra 0.01 lifts the glass off them. The bed floor tops out at 1.115, above the
// lower body's top at 1.08, and so covers the paint. Moving the body up means moving the floor
// too.
std::vector<MeshPart> pickup(const CarLook& c) {
    glm::vec4 paint = rgb(0.16f, 0.55f, 0.28f);
    const float w = c.size.x, l = c.size.z;
    std::vector<MeshPart> p = {
        {makeBox({w, 0.6f, l}), at({0, 0.78f, 0}), paint},
        {makeBox({w * 0.96f, 0.75f, l * 0.3f}), at({0, 1.45f, 0.15f}), paint},  // cab
        {makeBox({w * 0.9f, 0.42f, 0.06f}), at({0, 1.5f, 0.15f + l * 0.15f + 0.01f}), kGlass},
        {makeBox({w * 0.98f, 0.36f, 0.06f}), at({0, 1.5f, 0.15f - l * 0.15f - 0.01f}), kGlass},
        {makeBox({w, 0.35f, 0.08f}), at({0, 1.25f, -l * 0.5f + 0.04f}), paint},  // tailgate
        {makeBox({0.08f, 0.35f, l * 0.4f}), at({-w * 0.46f, 1.25f, -l * 0.28f}), paint},
        {makeBox({0.08f, 0.35f, l * 0.4f}), at({w * 0.46f, 1.25f, -l * 0.28f}), paint},
        {makeBox({w * 0.84f, 0.05f, l * 0.4f}), at({0, 1.09f, -l * 0.28f}), kBlack},  // bed floor
        {makeBox({w * 1.04f, 0.22f, 0.2f}), at({0, 0.55f, l * 0.5f}), kChrome},
    };
    addLamps(p, c, l * 0.5f + 0.01f, -l * 0.5f - 0.01f, 0.9f);
    return p;
}

// The spare wheel and bull bar are placed by half their own thickness beyond the body's end faces,
// so they touch without sinking in. For a length of 4.0 the spare is centred at z -2.13 and
// reaches -2.26, which is further than the look's size suggests.
std::vector<MeshPart> offroader(const CarLook& c) {
    glm::vec4 paint = rgb(0.95f, 0.78f, 0.12f);
    const float w = c.size.x, l = c.size.z;
    std::vector<MeshPart> p = {
        {makeBox({w, 0.75f, l}), at({0, 1.05f, 0}), paint},
        {makeBox({w * 0.94f, 0.55f, l * 0.5f}), at({0, 1.7f, -0.3f}), kGlass},
        {makeBox({w * 0.96f, 0.08f, l * 0.52f}), at({0, 2.0f, -0.3f}), paint},
        {makeBox({0.1f, 0.6f, 0.1f}), at({-w * 0.44f, 1.7f, l * 0.5f * 0.1f}), kBlack},  // roll bar
        {makeBox({0.1f, 0.6f, 0.1f}), at({w * 0.44f, 1.7f, l * 0.5f * 0.1f}), kBlack},
        {makeBox({w * 1.1f, 0.08f, l * 0.9f}), at({0, 0.72f, 0}), kBlack},  // running boards
        {makeBox({w * 0.8f, 0.3f, 0.1f}), at({0, 0.75f, l * 0.5f + 0.05f}), kBlack},  // bull bar
        {makeCylinder(0.42f, 0.26f, 16), at({0, 1.25f, -l * 0.5f - 0.13f}, {90, 0, 0}), kBlack},  // spare
    };
    addLamps(p, c, l * 0.5f + 0.01f, -l * 0.5f - 0.01f, 1.15f);
    return p;
}

// The hood stripe rests on the body's top at 0.92 and is 1.001 times the length, so its ends clear
// the end faces by about 0.002. It runs on beneath the cabin, which hides the middle; the second
// stripe continues it on the roof at 1.51.
std::vector<MeshPart> hatch(const CarLook& c) {
    glm::vec4 paint = rgb(0.98f, 0.5f, 0.08f);
    glm::vec4 stripe = rgb(0.96f, 0.96f, 0.96f);
    const float w = c.size.x, l = c.size.z;
    std::vector<MeshPart> p = {
        {makeBox({w, 0.6f, l}), at({0, 0.62f, 0}), paint},
        {makeBox({w * 0.86f, 0.55f, l * 0.55f}), at({0, 1.18f, -0.25f}), kGlass},
        {makeBox({w * 0.88f, 0.08f, l * 0.5f}), at({0, 1.47f, -0.3f}), paint},
        {makeBox({0.28f, 0.02f, l * 1.001f}), at({0, 0.93f, 0}), stripe},
        {makeBox({0.28f, 0.02f, l * 0.5f}), at({0, 1.52f, -0.3f}), stripe},
        {makeBox({w * 0.95f, 0.06f, 0.3f}), at({0, 1.55f, -l * 0.5f + 0.1f}), kBlack},  // roof spoiler
        {makeBox({w * 0.5f, 0.22f, 0.08f}), at({0, 0.55f, l * 0.5f + 0.02f}), kBlack},   // grille
        {makeSphere(0.16f, 12, 8), at({-0.35f, 0.75f, l * 0.5f + 0.02f}), kLamp},         // rally lamps
        {makeSphere(0.16f, 12, 8), at({0.35f, 0.75f, l * 0.5f + 0.02f}), kLamp},
    };
    addLamps(p, c, l * 0.5f + 0.01f, -l * 0.5f - 0.01f, 0.72f);
    return p;
}

}  // namespace

// The table lives as long as the process, so the returned reference may be kept. An index outside
// 0 to 4 throws std::out_of_range. In each row the muzzle lies 0.25 ahead of the front face and
// headlights.z equals half the length: the coupe has 4.3 / 2 = 2.15 for the lamps and 2.4 for the
// muzzle. Keep these in step when resizing a car.
const CarLook& carLook(int index) {
    static const std::array<CarLook, 5> looks = {{
        {"Coupe", {1.85f, 1.3f, 4.3f}, 0.36f, 0.3f, 0.82f, 1.35f, -1.35f, {0, 0.6f, 2.4f}, {0.6f, 0.62f, 2.15f}},
        {"Van", {2.0f, 2.05f, 4.8f}, 0.4f, 0.32f, 0.88f, 1.6f, -1.6f, {0, 0.9f, 2.65f}, {0.68f, 0.85f, 2.4f}},
        {"Pickup", {1.95f, 1.85f, 5.0f}, 0.44f, 0.34f, 0.86f, 1.7f, -1.55f, {0, 0.85f, 2.75f}, {0.62f, 0.9f, 2.5f}},
        {"Offroader", {1.9f, 2.05f, 4.0f}, 0.52f, 0.4f, 0.9f, 1.3f, -1.3f, {0, 1.05f, 2.25f}, {0.6f, 1.15f, 2.0f}},
        {"Hatch", {1.75f, 1.55f, 3.8f}, 0.36f, 0.28f, 0.78f, 1.2f, -1.2f, {0, 0.65f, 2.15f}, {0.55f, 0.72f, 1.9f}},
    }};
    return looks.at(index);
}

std::shared_ptr<Mesh> carBodyModel(int index) {
    static std::array<std::shared_ptr<Mesh>, 5> meshes;
    // A reference to the slot, so assigning to it below fills the cache. The bounds check happens
    // here, which means a bad index throws before the switch is reached.
    auto& mesh = meshes.at(index);
    if (!mesh) {
        const CarLook& c = carLook(index);
        // The case order has to match the rows of carLook, since each builder is handed the look
        // of the same index. Only 4 can arrive at the default.
        switch (index) {
            case 0: mesh = mergeMeshes(coupe(c)); break;
            case 1: mesh = mergeMeshes(van(c)); break;
            case 2: mesh = mergeMeshes(pickup(c)); break;
            case 3: mesh = mergeMeshes(offroader(c)); break;
            default: mesh = mergeMeshes(hatch(c)); break;
        }
    }
    return mesh;
}

// Nothing is cached: each call returns a new mesh, so a caller who wants several wheels to share
// one must keep the pointer. The three bars cross the whole hub and give six spokes. With radius
// 0.36 and width 0.26 the half widths are 0.13 for the tyre, 0.135 for the hub and 0.143 for the
// spokes, an order that keeps each layer visible.
std::shared_ptr<Mesh> wheelModel(float radius, float width) {
    std::vector<MeshPart> parts = {
        {makeCylinder(radius, width, 18), at({0, 0, 0}, {0, 0, 90}), kBlack},
        {makeCylinder(radius * 0.55f, width * 1.04f, 12), at({0, 0, 0}, {0, 0, 90}), kChrome},
    };
    // Spokes stand proud of the hub on both faces, so a turn of the wheel can be seen.
    for (float a : {0.0f, 60.0f, 120.0f})
        parts.push_back({makeBox({width * 1.1f, radius * 1.0f, radius * 0.14f}), at({0, 0, 0}, {a, 0, 0}), kDarkSteel});
    return mergeMeshes(parts);
}

// The argument is the x of each beam, so the two centre lines are twice that apart: 0.6 puts them
// at -0.6 and 0.6. It is the same measure as headlights.x in a car's look. A new mesh is made on
// each call.
std::shared_ptr<Mesh> headlightBeamModel(float halfSpacing) {
    std::vector<MeshPart> parts;
    for (float side : {-1.0f, 1.0f})
        parts.push_back({makeCone(0.9f, 7.0f, 16), at({side * halfSpacing, -0.25f, 3.6f}, {-90, 0, 0}),
                         glm::vec4(1.0f, 0.95f, 0.7f, 1)});
    return mergeMeshes(parts);
}

// The origin is at the hips and the box tops out at 0.975. In the robot pose the rig sets the
// torso at 1.05 and the head at 2.0, so the head starts just inside the torso's top at 2.025; a
// change of height here needs a matching joint.
std::shared_ptr<Mesh> mechTorsoModel() {
    static auto mesh = mergeMeshes({
        {makeBox({1.3f, 0.95f, 0.7f}), at({0, 0.5f, 0}), kSteel},
        {makeBox({1.1f, 0.38f, 0.06f}), at({0, 0.68f, 0.36f}), kGlass},   // windscreen on the chest
        {makeBox({1.34f, 0.14f, 0.74f}), at({0, 0.1f, 0}), kDarkSteel},   // belt
        {makeBox({0.5f, 0.2f, 0.08f}), at({0, 0.3f, 0.36f}), kAccent},    // grille badge
        {makeBox({0.3f, 0.25f, 0.72f}), at({-0.58f, 0.95f, 0}), kAccent}, // shoulder plates
        {makeBox({0.3f, 0.25f, 0.72f}), at({0.58f, 0.95f, 0}), kAccent},
    });
    return mesh;
}

std::shared_ptr<Mesh> mechHeadModel() {
    static auto mesh = mergeMeshes({
        {makeBox({0.46f, 0.42f, 0.44f}), at({0, 0.22f, 0}), kSteel},
        {makeBox({0.38f, 0.09f, 0.05f}), at({0, 0.26f, 0.22f}), kEye},
        {makeBox({0.08f, 0.2f, 0.3f}), at({0, 0.47f, -0.02f}), kAccent},  // crest
    });
    return mesh;
}

// The foot's underside is at -1.04, and the robot pose hangs the hip at 1.05, which leaves the
// sole 0.01 above the ground. A longer leg would sink in unless the rig's hip height is raised
// too.
std::shared_ptr<Mesh> mechLegModel() {
    static auto mesh = mergeMeshes({
        {makeBox({0.4f, 0.52f, 0.46f}), at({0, -0.26f, 0}), kAccent},      // thigh: the hood halves
        {makeBox({0.36f, 0.5f, 0.42f}), at({0, -0.74f, 0}), kSteel},       // shin
        {makeBox({0.42f, 0.12f, 0.7f}), at({0, -0.98f, 0.12f}), kDarkSteel},  // foot: the bumper
        {makeBox({0.3f, 0.12f, 0.05f}), at({0, -0.98f, 0.48f}), kLamp},    // headlamp on the toe
    });
    return mesh;
}

// Each variant has its own static slot, filled on first use, and the local reference picks the
// slot so that the assignment at the end caches the right one.
std::shared_ptr<Mesh> mechArmModel(bool heavy) {
    static std::shared_ptr<Mesh> light, cannon;
    auto& mesh = heavy ? cannon : light;
    if (mesh) return mesh;
    std::vector<MeshPart> parts = {
        {makeBox({0.34f, 0.34f, 0.6f}), at({0, 0, 0.3f}), kAccent},
        {makeBox({0.3f, 0.3f, 0.55f}), at({0, 0, 0.85f}), kSteel},
    };
    if (heavy) {
        parts.push_back({makeCylinder(0.16f, 0.55f, 14), at({0, 0, 1.3f}, {90, 0, 0}), kDarkSteel});
        // The black plug spans z 1.53 to 1.63 while the barrel ends at 1.575, so it pokes out and
        // reads as the bore.
        parts.push_back({makeCylinder(0.1f, 0.1f, 12), at({0, 0, 1.58f}, {90, 0, 0}), kBlack});
    } else {
        parts.push_back({makeCylinder(0.07f, 0.4f, 10), at({0, 0.05f, 1.25f}, {90, 0, 0}), kDarkSteel});
        parts.push_back({makeBox({0.12f, 0.16f, 0.22f}), at({0, -0.12f, 1.1f}), kDarkSteel});
    }
    mesh = mergeMeshes(parts);
    return mesh;
}

std::shared_ptr<Mesh> lightShotModel() {
    static auto mesh = mergeMeshes({
        // A tracer: a long thin streak, readable at a distance.
        {makeCapsule(0.08f, 1.6f, 10, 4), at({0, 0, 0}, {90, 0, 0}), rgb(1.0f, 0.85f, 0.3f)},
    });
    return mesh;
}

std::shared_ptr<Mesh> heavyShotModel() {
    static auto mesh = mergeMeshes({
        {makeCapsule(0.16f, 0.7f, 12, 5), at({0, 0, 0}, {90, 0, 0}), rgb(0.4f, 0.9f, 1.0f)},
    });
    return mesh;
}

// One bar along each axis, so the star shows a cross from the front, the side and above without
// having to face the camera.
std::shared_ptr<Mesh> sparkModel() {
    static auto mesh = mergeMeshes({
        {makeBox({0.08f, 0.08f, 0.5f}), at({0, 0, 0}), rgb(1, 0.8f, 0.3f)},
        {makeBox({0.08f, 0.5f, 0.08f}), at({0, 0, 0}), rgb(1, 0.8f, 0.3f)},
        {makeBox({0.5f, 0.08f, 0.08f}), at({0, 0, 0}), rgb(1, 0.8f, 0.3f)},
    });
    return mesh;
}

// The scale of 1.6 brings the pale sphere's 0.3 to 0.48, just under the 0.5 of the orange one.
std::shared_ptr<Mesh> impactModel() {
    static auto mesh = mergeMeshes({
        {makeSphere(0.5f, 14, 10), at({0, 0, 0}), rgb(1.0f, 0.7f, 0.25f)},
        {makeSphere(0.3f, 12, 8), at({0, 0, 0}, {0, 0, 0}, glm::vec3(1.6f)), rgb(1.0f, 0.95f, 0.6f)},
    });
    return mesh;
}

}  // namespace rm
