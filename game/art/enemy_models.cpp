/*
 * Builds the enemy, projectile, explosion and health bar shapes in code, mostly from coloured
 * primitives that mergeMeshes joins into one mesh per model. Each model function keeps its mesh in
 * a local static: the first call builds it and later calls return the same shared object, so a
 * change made through one pointer shows everywhere. Creatures face +z, with tails at negative z.
 * Wings, talons, tail, jaw and leg are separate meshes with their own origins, so they can be
 * posed apart from the body.
 */
#include "game/art/enemy_models.h"

#include <cmath>
#include <vector>

#include "engine/math/space.h"
#include "game/art/model_parts.h"
#include "engine/render/mesh.h"
#include "engine/render/primitives.h"

namespace rm {

namespace {

using art::at;
using art::rgb;

const glm::vec4 kFeather = rgb(0.42f, 0.27f, 0.14f);
const glm::vec4 kFeatherDark = rgb(0.26f, 0.16f, 0.08f);
const glm::vec4 kWhite = rgb(0.95f, 0.94f, 0.9f);
const glm::vec4 kBeak = rgb(0.98f, 0.78f, 0.12f);
const glm::vec4 kEye = rgb(0.05f, 0.05f, 0.05f);

// The inner box is 0.9 wide and centred at 0.45, so the wing's root lies at x = 0. The left wing
// reuses these parts, so an edit here changes both.
std::vector<MeshPart> wingParts() {
    // Three feather layers, each a little further out and darker, so the flap reads at a distance.
    return {
        {makeBox({0.9f, 0.1f, 0.8f}), at({0.45f, 0, 0}), kFeather},
        {makeBox({0.8f, 0.08f, 0.7f}), at({1.2f, 0, -0.05f}, {0, 8, 0}), kFeather},
        {makeBox({0.7f, 0.06f, 0.55f}), at({1.8f, 0, -0.15f}, {0, 16, 0}), kFeatherDark},
        {makeBox({0.5f, 0.05f, 0.25f}), at({2.0f, 0, -0.45f}, {0, 24, 0}), kFeatherDark},
    };
}

}  // namespace

std::shared_ptr<Mesh> eagleBodyModel() {
    // The eyes sit about 0.28 from the centre of the 0.32 head and have a radius of 0.06, so they
    // stand out by about 0.02; a larger head would swallow them unless they move too.
    static auto mesh = mergeMeshes({
        {makeSphere(0.5f, 16, 10), at({0, 0, 0}, {0, 0, 0}, {1.0f, 0.9f, 2.0f}), kFeather},
        {makeSphere(0.32f, 14, 10), at({0, 0.28f, 0.85f}), kWhite},
        {makeCone(0.12f, 0.4f, 10), at({0, 0.22f, 1.25f}, {90, 0, 0}), kBeak},
        {makeSphere(0.06f, 8, 6), at({0.2f, 0.38f, 1.02f}), kEye},
        {makeSphere(0.06f, 8, 6), at({-0.2f, 0.38f, 1.02f}), kEye},
        {makeBox({0.7f, 0.06f, 0.6f}), at({0, 0.05f, -1.05f}, {-8, 0, 0}), kWhite},
    });
    return mesh;
}

std::shared_ptr<Mesh> eagleRightWingModel() {
    static auto mesh = mergeMeshes(wingParts());
    return mesh;
}

std::shared_ptr<Mesh> eagleLeftWingModel() {
    static auto mesh = [] {
        std::vector<MeshPart> parts = wingParts();
        // The mirror goes on the left of the product so that it acts on the finished placement: a
        // part centred at x = 1.2 moves to -1.2 and its yaw flips. On the right it would mirror
        // each box in place.
        for (auto& p : parts) p.transform = at({0, 0, 0}, {0, 0, 0}, {-1, 1, 1}) * p.transform;
        return mergeMeshes(parts);
    }();
    return mesh;
}

std::shared_ptr<Mesh> eagleTalonsModel() {
    static auto mesh = [] {
        std::vector<MeshPart> parts;
        for (float x : {-0.18f, 0.18f}) {
            parts.push_back({makeCylinder(0.06f, 0.45f, 8), at({x, -0.22f, 0}), kBeak});
            for (float yaw : {-30.0f, 0.0f, 30.0f})
                parts.push_back({makeCone(0.04f, 0.22f, 6), at({x, -0.45f, 0.05f}, {100, yaw, 0}), kEye});
        }
        return mergeMeshes(parts);
    }();
    return mesh;
}

std::shared_ptr<Mesh> sharkBodyModel() {
    static auto mesh = [] {
        glm::vec4 skin = rgb(0.38f, 0.46f, 0.55f);
        glm::vec4 belly = rgb(0.86f, 0.88f, 0.9f);
        // Paired parts mirror across x = 0 by negating x and the second and third angles, while
        // the first stays. The back fin is a cone squeezed to a quarter of its width, which makes
        // it a blade.
        return mergeMeshes({
            {makeSphere(0.5f, 18, 12), at({0, 0, 0}, {0, 0, 0}, {1.1f, 1.0f, 3.6f}), skin},
            {makeSphere(0.5f, 16, 10), at({0, -0.12f, 0.1f}, {0, 0, 0}, {0.95f, 0.7f, 3.1f}), belly},
            {makeCone(0.35f, 1.0f, 10), at({0, 0.75f, -0.1f}, {-20, 0, 0}, {0.25f, 1, 1}), skin},
            {makeBox({0.9f, 0.06f, 0.45f}), at({0.6f, -0.2f, 0.4f}, {0, -25, -20}), skin},
            {makeBox({0.9f, 0.06f, 0.45f}), at({-0.6f, -0.2f, 0.4f}, {0, 25, 20}), skin},
            {makeSphere(0.06f, 8, 6), at({0.32f, 0.12f, 1.3f}), kEye},
            {makeSphere(0.06f, 8, 6), at({-0.32f, 0.12f, 1.3f}), kEye},
            // A pale grin of teeth under the snout.
            {makeBox({0.5f, 0.05f, 0.05f}), at({0, -0.22f, 1.45f}), belly},
        });
    }();
    return mesh;
}

std::shared_ptr<Mesh> sharkTailModel() {
    static auto mesh = [] {
        glm::vec4 skin = rgb(0.34f, 0.42f, 0.5f);
        // The cone is 1.0 long and centred at z = -0.5, so its wide end is at the origin and the
        // tail can swing about that end.
        return mergeMeshes({
            {makeCone(0.3f, 1.0f, 10), at({0, 0, -0.5f}, {-90, 0, 0}), skin},
            {makeBox({0.06f, 0.9f, 0.35f}), at({0, 0.35f, -1.15f}, {-30, 0, 0}), skin},
            {makeBox({0.06f, 0.6f, 0.3f}), at({0, -0.25f, -1.1f}, {30, 0, 0}), skin},
        });
    }();
    return mesh;
}

std::shared_ptr<Mesh> monsterBodyModel() {
    static auto mesh = [] {
        glm::vec4 hide = rgb(0.28f, 0.5f, 0.22f);
        glm::vec4 belly = rgb(0.62f, 0.7f, 0.35f);
        glm::vec4 horn = rgb(0.9f, 0.86f, 0.7f);
        glm::vec4 glow = rgb(1.0f, 0.25f, 0.1f);
        std::vector<MeshPart> parts = {
            {makeSphere(0.5f, 18, 12), at({0, 1.6f, 0}, {-10, 0, 0}, {2.2f, 2.0f, 2.6f}), hide},
            {makeSphere(0.5f, 16, 10), at({0, 1.3f, 0.45f}, {0, 0, 0}, {1.6f, 1.4f, 1.6f}), belly},
            {makeSphere(0.5f, 16, 10), at({0, 2.5f, 1.1f}, {0, 0, 0}, {1.4f, 1.1f, 1.2f}), hide},
            {makeSphere(0.14f, 10, 8), at({0.35f, 2.75f, 1.6f}), glow},
            {makeSphere(0.14f, 10, 8), at({-0.35f, 2.75f, 1.6f}), glow},
            {makeCone(0.15f, 0.6f, 8), at({0.45f, 3.1f, 1.0f}, {-20, 0, -25}), horn},
            {makeCone(0.15f, 0.6f, 8), at({-0.45f, 3.1f, 1.0f}, {-20, 0, 25}), horn},
            // Arms reaching forward, claws at their ends.
            {makeCapsule(0.2f, 1.4f, 10, 4), at({0.95f, 1.7f, 0.7f}, {70, 0, 15}), hide},
            {makeCapsule(0.2f, 1.4f, 10, 4), at({-0.95f, 1.7f, 0.7f}, {70, 0, -15}), hide},
            {makeCone(0.12f, 0.35f, 6), at({1.05f, 1.45f, 1.4f}, {90, 0, 0}), horn},
            {makeCone(0.12f, 0.35f, 6), at({-1.05f, 1.45f, 1.4f}, {90, 0, 0}), horn},
        };
        // A ridge of spikes down the back.
        for (int i = 0; i < 5; ++i) {
            // The spikes step evenly back while the drop grows with the square of i, following the
            // rounded back: i = 0 gives z 0.8, y 2.65; i = 2 gives -0.1, 2.41; i = 4 gives -1.0,
            // 1.69.
            float z = 0.8f - 0.45f * static_cast<float>(i);
            float y = 2.65f - 0.12f * static_cast<float>(i * i) * 0.5f;
            parts.push_back({makeCone(0.16f, 0.55f, 8), at({0, y, z}, {-25, 0, 0}), horn});
        }
        return mergeMeshes(parts);
    }();
    return mesh;
}

std::shared_ptr<Mesh> monsterJawModel() {
    static auto mesh = [] {
        glm::vec4 hide = rgb(0.24f, 0.44f, 0.2f);
        glm::vec4 horn = rgb(0.95f, 0.92f, 0.8f);
        std::vector<MeshPart> parts = {
            {makeBox({1.0f, 0.25f, 0.8f}), at({0, 0, 0.4f}), hide},
        };
        // Teeth are 0.22 tall and centred 0.22 up, so their bases sink just below the jaw's top at
        // 0.125 and leave no gap.
        for (float x : {-0.35f, -0.12f, 0.12f, 0.35f})
            parts.push_back({makeCone(0.06f, 0.22f, 6), at({x, 0.22f, 0.7f}), horn});
        return mergeMeshes(parts);
    }();
    return mesh;
}

std::shared_ptr<Mesh> monsterLegModel() {
    static auto mesh = mergeMeshes({
        {makeCapsule(0.28f, 1.3f, 10, 4), at({0, -0.55f, 0}), rgb(0.25f, 0.46f, 0.2f)},
        {makeSphere(0.3f, 10, 8), at({0, -1.1f, 0.15f}, {0, 0, 0}, {1.0f, 0.5f, 1.4f}), rgb(0.2f, 0.36f, 0.16f)},
    });
    return mesh;
}

std::shared_ptr<Mesh> enemyProjectileModel() {
    // The cone points back along -z, so it trails behind a shot that travels towards +z.
    static auto mesh = mergeMeshes({
        {makeSphere(0.25f, 12, 8), at({0, 0, 0}), rgb(1.0f, 0.35f, 0.15f)},
        {makeCone(0.18f, 0.5f, 8), at({0, 0, -0.35f}, {-90, 0, 0}), rgb(1.0f, 0.75f, 0.2f)},
    });
    return mesh;
}

std::shared_ptr<Mesh> explosionModel() {
    static auto mesh = [] {
        std::vector<MeshPart> parts = {
            {makeSphere(0.9f, 16, 10), at({0, 0, 0}), rgb(1.0f, 0.55f, 0.1f)},
            {makeSphere(0.6f, 12, 8), at({0, 0.2f, 0}), rgb(1.0f, 0.9f, 0.35f)},
        };
        // Puffs on a loose spiral, fire at the centre fading to smoke outside.
        for (int i = 0; i < 9; ++i) {
            // Each puff turns 2.4 radians, about 137.5 degrees, past the last, so neighbours do
            // not line up. Puff 4 is the first smoke one: r = 0.8 + 0.32 = 1.12 and shade = 0.25 +
            // 0.05 = 0.30.
            float a = static_cast<float>(i) * 2.4f;
            float r = 0.8f + 0.08f * static_cast<float>(i);
            glm::vec3 p{std::cos(a) * r, 0.5f * std::sin(a * 1.7f), std::sin(a) * r};
            float shade = 0.25f + 0.05f * static_cast<float>(i % 3);
            glm::vec4 c = i < 4 ? rgb(1.0f, 0.4f, 0.05f) : rgb(shade, shade, shade);
            parts.push_back({makeSphere(0.45f, 10, 8), at(p), c});
        }
        return mergeMeshes(parts);
    }();
    return mesh;
}

std::shared_ptr<Mesh> healthBarModel() {
    // A unit cube, so the scale it is drawn with is directly its size.
    static auto mesh = makeBox({1, 1, 1});
    return mesh;
}

}  // namespace rm
