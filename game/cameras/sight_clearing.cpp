/*
 * Fades the bodies that hide the player from the camera and restores them afterwards. Each late
 * update resets every entry's wanted opacity to 1, lets a ray and a sphere query lower it again
 * through block, then steps the shown opacity towards it and writes it to the materials. Entries
 * in faded_ hold each material's original look and are dropped once fully opaque again, or when
 * the body is gone.
 */
#include "game/cameras/sight_clearing.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"

namespace rm {

namespace {

// The body a collider belongs to: the nearest object up the tree with a rigid body, else its own.
GameObject& bodyOf(GameObject& hit) {
    // Colliders on child objects resolve to one rigid body, so a body made of several fades as a
    // whole.
    for (Transform* t = &hit.transform(); t; t = t->parent())
        if (t->gameObject().getComponent<RigidBody>()) return t->gameObject();
    return hit;
}

void collectMeshes(GameObject& o, std::vector<MeshRenderer*>& out) {
    for (MeshRenderer* m : o.getComponents<MeshRenderer>()) out.push_back(m);
    for (Transform* c : o.transform().children()) collectMeshes(c->gameObject(), out);
}

}  // namespace

void SightClearing::block(GameObject& body, float opacity) {
    for (Faded& f : faded_)
        if (f.body.tryGet() == &body) {
            // Several hits on one body keep the lowest opacity: 0.22 from the ray and 0.05 from
            // the lens give 0.05.
            f.wanted = std::min(f.wanted, opacity);
            return;
        }
    Faded f;
    f.body = &body;
    f.wanted = opacity;
    std::vector<MeshRenderer*> meshes;
    collectMeshes(body, meshes);
    for (MeshRenderer* m : meshes) {
        Part p;
        p.mesh = m;
        // Read before this entry's first fade; a body already listed returns above, so its faded
        // alpha is not stored as the original.
        p.alpha = m->material.baseColor.a;
        p.transparent = m->material.transparent;
        f.parts.push_back(p);
    }
    faded_.push_back(std::move(f));
}

void SightClearing::lateUpdate() {
    for (Faded& f : faded_) f.wanted = 1;

    GameObject* player = world().findWithTag("Player");
    auto* physics = engine().findService<PhysicsWorld>();
    if (player && physics) {
        const glm::vec3 eye = transform().position();
        const glm::vec3 focus = player->transform().position() + glm::vec3(0, focusHeight, 0);
        const glm::vec3 toFocus = focus - eye;
        const float length = glm::length(toFocus);
        if (length > 1e-4f)
            for (const RaycastHit& hit : physics->raycastAll(eye, toFocus, length, blockers))
                if (hit.gameObject) block(bodyOf(*hit.gameObject), seeThroughAlpha);
        for (Collider* c : physics->overlapSphere(eye, lensRadius, blockers)) block(bodyOf(c->gameObject()), lensAlpha);
    }

    // Unscaled time keeps fades running at time scale 0. At rate 5 and 0.02 s a step is 0.1, so 1
    // to 0.22 takes 8 frames.
    const float step = fadeRate * static_cast<float>(engine().time().unscaledDeltaTime);
    for (Faded& f : faded_) {
        f.opacity = f.opacity > f.wanted ? std::max(f.wanted, f.opacity - step) : std::min(f.wanted, f.opacity + step);
        apply(f);
    }
    std::erase_if(faded_, [](Faded& f) {
        if (f.body.tryGet() && (f.wanted < 1 || f.opacity < 1)) return false;
        restore(f);
        return true;
    });
}

void SightClearing::apply(Faded& f) const {
    for (Part& p : f.parts)
        if (MeshRenderer* m = p.mesh.tryGet()) {
            m->material.transparent = p.transparent || f.opacity < 1;
            // Scaled by the material's own alpha: 0.5 at opacity 0.22 shows as 0.11.
            m->material.baseColor.a = p.alpha * f.opacity;
        }
}

void SightClearing::restore(Faded& f) {
    for (Part& p : f.parts)
        if (MeshRenderer* m = p.mesh.tryGet()) {
            m->material.transparent = p.transparent;
            m->material.baseColor.a = p.alpha;
        }
}

void SightClearing::onDisable() {
    // The originals go back before the record of them is cleared; without this the bodies would
    // stay faded.
    for (Faded& f : faded_) restore(f);
    faded_.clear();
}

bool SightClearing::seeThrough(const GameObject& body) const {
    for (const Faded& f : faded_)
        if (f.body.tryGet() == &body) return f.opacity < 1;
    return false;
}

}  // namespace rm
