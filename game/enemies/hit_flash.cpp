/*
 * A bullet contact records each mesh's own emissive colour, adds the full glow and starts a timer;
 * update then fades the glow out in real time. The recorded colours live only as long as the
 * flash, and both its end and a disable write them back before dropping them.
 */
#include "game/enemies/hit_flash.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics/collision.h"
#include "engine/render/mesh_renderer.h"

namespace rm {

namespace {

void collectMeshes(GameObject& o, std::vector<MeshRenderer*>& out) {
    for (MeshRenderer* m : o.getComponents<MeshRenderer>()) out.push_back(m);
    for (Transform* c : o.transform().children()) collectMeshes(c->gameObject(), out);
}

}  // namespace

void HitFlash::onCollisionEnter(const Collision& collision) {
    if (!collision.gameObject.compareTag("PlayerBullet")) return;
    ++hits_;
    // A hit during a running flash skips this and only restarts the timer; recording now would
    // store the glowing colour as the mesh's own.
    if (left_ <= 0) {
        // The glow adds to each mesh's own, taken afresh so that a mesh changed meanwhile keeps it.
        parts_.clear();
        std::vector<MeshRenderer*> meshes;
        collectMeshes(gameObject(), meshes);
        for (MeshRenderer* m : meshes) {
            Part p;
            p.mesh = m;
            p.emissive = m->material.emissive;
            parts_.push_back(p);
        }
    }
    left_ = flashTime;
    paint(1);
    if (GameObject* camera = world().findWithTag("MainCamera"))
        if (auto* speaker = camera->getComponent<AudioSource>(); speaker && hitSound) speaker->playOneShot(hitSound);
}

void HitFlash::paint(float strength) {
    for (Part& p : parts_)
        if (MeshRenderer* m = p.mesh.tryGet()) m->material.emissive = p.emissive + glow * strength;
}

void HitFlash::update() {
    if (left_ <= 0) return;
    left_ -= static_cast<float>(engine().time().unscaledDeltaTime);
    // With 0.03 s left of 0.12 the strength is 0.25; the last pass paints 0, which restores the
    // recorded colours exactly.
    paint(left_ > 0 ? left_ / flashTime : 0);
    if (left_ <= 0) parts_.clear();
}

void HitFlash::onDisable() {
    // Restores the colours at once, because the fade would otherwise be cut off with the meshes
    // still glowing.
    if (left_ > 0) paint(0);
    left_ = 0;
    parts_.clear();
}

}  // namespace rm
